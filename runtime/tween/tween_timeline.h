#pragma once
// TweenTimeline: moves a record's values from one time of its timeline to another, in
// either direction; sequences are played backwards inside yoyo loops of their parent.
//
// Time points follow one rule: a step from `from` to `to` covers (from, to] forwards and
// [to, from) backwards, so a callback or a tween end that lies exactly on a step boundary
// is passed once. Times before a timeline's start are negative (kBeforeStart).

#include "runtime/tween/tween_record.h"

class TweenRunner;

class TweenTimeline {
 public:
  static constexpr double kBeforeStart = -1.0;

  explicit TweenTimeline(TweenRunner& runner) : runner_(runner) {}

  // Delay plus all loops; infinite for a top-level tween that repeats forever.
  static double Length(const TweenRecord& record);
  // Where Kill(complete) moves a tween: its end, or the end of its current loop if endless.
  static double CompletionTime(const TweenRecord& record);

  void Play(TweenRecord& record, double from, double to);

 private:
  struct LoopPoint {
    long long loop;
    double local;  // seconds into that loop, or negative before the start
  };
  static int Loops(const TweenRecord& record);  // TweenRecord::kForever or >= 1
  static double LoopLength(const TweenRecord& record);
  static float Fraction(const TweenRecord& record, double sinceDelay);
  static LoopPoint Locate(double t, double loopLength, double total, int loops);

  void PlaySingle(TweenRecord& record, double from, double to);
  void PlaySequence(TweenRecord& record, double from, double to);
  void PlayLoopsForward(TweenRecord& record, double from, double to, double total);
  void PlayLoopsBackward(TweenRecord& record, double from, double to, double total);
  void PlayLoop(TweenRecord& record, long long loop, double from, double to);
  void PlayItemsForward(TweenRecord& record, double from, double to);
  void PlayItemsBackward(TweenRecord& record, double from, double to);

  TweenRunner& runner_;
};
