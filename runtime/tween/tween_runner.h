#pragma once
// TweenRunner: the pool of tween records and the clock that plays them. Tweens created
// while a tick runs start at the next tick; callbacks may create and kill tweens freely,
// because records are only freed when no tick or completion is in progress.

#include <cstdint>
#include <memory>
#include <vector>
#include "platform/engine/sequence.h"
#include "platform/engine/tween.h"
#include "runtime/tween/tween_record.h"
#include "runtime/tween/tween_track.h"

class TweenRunner {
 public:
  static TweenRunner& Instance();

  // A top-level tween; `target` may be null.
  Tween Create(std::unique_ptr<TweenTrack> track, float duration, Object* target);
  Sequence CreateSequence();
  // The record of an active tween, or null for a stale handle.
  TweenRecord* Find(const Tween& handle) const;
  TweenRecord* Find(const SequenceItem& item) const { return Live(item.index, item.generation); }

  void Kill(TweenRecord& record, bool complete);
  int KillTarget(const Object* target, bool complete);
  void KillAll(bool complete);
  bool IsTweening(const Object* target) const;

  enum class Placement { Append, Join, Insert };
  void Add(const Sequence& sequence, const Tween& child, Placement placement, float at);
  void AddInterval(const Sequence& sequence, float seconds);
  void AddCallback(const Sequence& sequence, std::function<void()> callback, bool append, float at);

  void Tick(float scaledDt, float unscaledDt);
  void Clear();

 private:
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  Tween Handle(uint32_t index) const;
  uint32_t Allocate();
  void Free(uint32_t index);
  TweenRecord* Live(uint32_t index, uint32_t generation) const;
  TweenRecord* Editable(const Sequence& sequence);
  TweenRecord* Adoptable(TweenRecord& sequence, const Tween& child);
  void Place(TweenRecord& sequence, const Entry& child, double start, double length);
  void Advance(TweenRecord& record, double dt);
  void Finish(TweenRecord& record);
  void Compact();

  std::vector<std::unique_ptr<TweenRecord>> slots_;  // records never move, so references survive growth
  std::vector<uint32_t> free_;
  std::vector<Entry> topLevel_;  // in creation order; stale entries are dropped by Compact
  int busy_ = 0;  // ticks and completions in progress; records are freed only at 0
};

// The engine's hooks: play every tween for one frame (between Update and LateUpdate), and
// drop every tween (when an engine starts or ends).
void TickTweens(float scaledDt, float unscaledDt);
void ClearTweens();
