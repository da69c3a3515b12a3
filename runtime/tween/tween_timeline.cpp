/*
 * Moves a record from one time to another, writing the values and firing the callbacks that lie
 * between. Play sends a single tween to its track; a sequence has its delay taken off, its step
 * cut into loops, and each loop's window passed over its items, which are played recursively in
 * their own local time. Callbacks may kill records midway, so the loops over a sequence test its
 * state again before each further loop or item.
 */
#include "runtime/tween/tween_timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include "runtime/tween/ease_curve.h"
#include "runtime/tween/tween_runner.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Loops passed in a single step beyond this many are skipped; they would replay values that
// the last loops overwrite anyway.
constexpr long long kMaxLoopsPerStep = 64;

// Both ends are pinned, because ValueTrack::Apply writes its exact end value only for exactly 1,
// which a curve might miss by rounding.
float Eased(Ease ease, float fraction) {
  if (fraction <= 0.0f) return 0.0f;
  if (fraction >= 1.0f) return 1.0f;
  return EaseCurve(ease, fraction);
}

// Calls a stored callback so that it may replace or clear itself while it runs.
void Fire(std::function<void()>& slot) {
  if (!slot) return;
  // The function runs from a local, so a replacement assigned to the slot meanwhile does not
  // destroy the code being executed.
  auto callback = std::move(slot);
  callback();
  if (!slot) slot = std::move(callback);
}
}  // namespace

int TweenTimeline::Loops(const TweenRecord& record) {
  if (record.loops != TweenRecord::kForever) return record.loops;
  // A nested endless record counts as one loop, which keeps its Length finite for the parent. So
  // does one of zero length, by which CompletionTime would otherwise divide.
  return record.nested || LoopLength(record) <= 0.0 ? 1 : TweenRecord::kForever;
}

double TweenTimeline::LoopLength(const TweenRecord& record) {
  return record.isSequence ? record.timelineEnd : static_cast<double>(record.duration);
}

double TweenTimeline::Length(const TweenRecord& record) {
  int loops = Loops(record);
  if (loops == TweenRecord::kForever) return kInfinity;
  // The delay is counted once, not per loop: delay 0.5, length 2 and 3 loops give 6.5.
  return static_cast<double>(record.delay) + LoopLength(record) * loops;
}

double TweenTimeline::CompletionTime(const TweenRecord& record) {
  if (Loops(record) != TweenRecord::kForever) return Length(record);
  double length = LoopLength(record);
  double into = std::max(0.0, record.elapsed - static_cast<double>(record.delay));
  // With delay 1, length 2 and elapsed 6, 5 seconds are into the loops, floor(2.5) + 1 is 3, and
  // the result is 7. Exactly on a boundary this picks the end of the following loop.
  return static_cast<double>(record.delay) + (std::floor(into / length) + 1.0) * length;
}

float TweenTimeline::Fraction(const TweenRecord& record, double sinceDelay) {
  if (sinceDelay < 0.0) return 0.0f;
  int loops = Loops(record);
  double d = record.duration;
  if (d <= 0.0 || (loops != TweenRecord::kForever && sinceDelay >= d * loops)) {
    // An even number of yoyo loops finishes where it began, so the final value is the start value.
    bool backAtStart = record.loopType == LoopType::Yoyo && loops != TweenRecord::kForever && loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
  }
  // Without this, ceil(0) - 1 would name loop -1.
  if (sinceDelay == 0.0) return 0.0f;
  // A loop boundary is the end of the earlier loop, as in Locate.
  double loop = std::ceil(sinceDelay / d) - 1.0;
  double fraction = std::clamp(sinceDelay / d - loop, 0.0, 1.0);
  // With d = 2 and 3.5 seconds passed, loop is 1 and fraction 0.75; a yoyo turns that into 0.25.
  bool reversed = record.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
  return static_cast<float>(reversed ? 1.0 - fraction : fraction);
}

TweenTimeline::LoopPoint TweenTimeline::Locate(double t, double loopLength, double total, int loops) {
  // A negative t is passed on unchanged, so that items starting at 0 still count as not yet
  // reached.
  if (t <= 0.0) return {0, t};
  // A zero loopLength makes total 0, so one of these two returns is taken before the division
  // below.
  if (t >= total) return {loops - 1, loopLength};
  // A point on a loop boundary is the end of the earlier loop, matching the (from, to] rule.
  auto loop = static_cast<long long>(std::ceil(t / loopLength)) - 1;
  return {loop, std::clamp(t - static_cast<double>(loop) * loopLength, 0.0, loopLength)};
}

void TweenTimeline::Play(TweenRecord& record, double from, double to) {
  if (record.isSequence)
    PlaySequence(record, from, to);
  else
    PlaySingle(record, from, to);
}

void TweenTimeline::PlaySingle(TweenRecord& record, double from, double to) {
  if (to >= from) {
    if (to < static_cast<double>(record.delay)) return;
    // The start value is read when a forward step first reaches the end of the delay, not at
    // creation, so it includes what earlier tweens wrote.
    if (!record.captured) {
      if (record.track) record.track->Capture();
      record.captured = true;
    }
  } else if (!record.captured) {
    return;  // moving back over a tween that never started leaves its values alone
  }
  if (record.track) record.track->Apply(Eased(record.ease, Fraction(record, to - static_cast<double>(record.delay))));
  Fire(record.onUpdate);
}

void TweenTimeline::PlaySequence(TweenRecord& record, double from, double to) {
  double total = Length(record) - static_cast<double>(record.delay);
  // With a delay of 3, a step from 0 to 1 becomes -1 to -1, and nothing plays.
  double a = std::clamp(from - static_cast<double>(record.delay), kBeforeStart, total);
  double b = std::clamp(to - static_cast<double>(record.delay), kBeforeStart, total);
  if (a == b) return;
  if (b > a)
    PlayLoopsForward(record, a, b, total);
  else
    PlayLoopsBackward(record, a, b, total);
  if (record.state == TweenRecord::State::Active) Fire(record.onUpdate);
}

void TweenTimeline::PlayLoopsForward(TweenRecord& record, double from, double to, double total) {
  double length = LoopLength(record);
  LoopPoint p = Locate(from, length, total, Loops(record));
  LoopPoint q = Locate(to, length, total, Loops(record));
  // Starting at the end of the loop before the last makes that pass empty, so only the last loop
  // is played.
  if (q.loop - p.loop > kMaxLoopsPerStep) p = {q.loop - 1, length};
  for (long long i = p.loop; i <= q.loop && record.state == TweenRecord::State::Active; ++i) {
    // Rewinding from the last item to the first restores the start values before the next loop;
    // action and onComplete do not fire on the way back.
    if (i > p.loop && record.loopType == LoopType::Restart) PlayItemsBackward(record, length, kBeforeStart);
    PlayLoop(record, i, i == p.loop ? p.local : kBeforeStart, i == q.loop ? q.local : length);
  }
}

void TweenTimeline::PlayLoopsBackward(TweenRecord& record, double from, double to, double total) {
  double length = LoopLength(record);
  LoopPoint p = Locate(from, length, total, Loops(record));
  LoopPoint q = Locate(to, length, total, Loops(record));
  if (p.loop - q.loop > kMaxLoopsPerStep) p = {q.loop + 1, length};
  for (long long i = p.loop; i >= q.loop && record.state == TweenRecord::State::Active; --i)
    PlayLoop(record, i, i == p.loop ? p.local : length, i == q.loop ? q.local : kBeforeStart);
}

void TweenTimeline::PlayLoop(TweenRecord& record, long long loop, double from, double to) {
  // With a timelineEnd of 4, a step from -1 to 1 in an odd loop becomes 5 to 3, so the items play
  // backwards.
  if (record.loopType == LoopType::Yoyo && loop % 2 == 1) {
    // Played mirrored: before the loop's start is past the timeline's end.
    from = record.timelineEnd - from;
    to = record.timelineEnd - to;
  }
  if (to > from)
    PlayItemsForward(record, from, to);
  else if (to < from)
    PlayItemsBackward(record, from, to);
}

void TweenTimeline::PlayItemsForward(TweenRecord& record, double from, double to) {
  for (size_t k = 0; k < record.items.size() && record.state == TweenRecord::State::Active; ++k) {
    // Copied, so that the item stays valid even if a callback changes the list.
    SequenceItem item = record.items[k];
    TweenRecord* child = runner_.Find(item);
    if (!child) continue;
    if (child->TargetGone()) {
      child->state = TweenRecord::State::Dead;
      continue;
    }
    double span = Length(*child);
    double lf = from - item.start;
    double lt = to - item.start;
    // A callback of zero length at 1 is passed by the step 0.5 to 1 (lt is 0); in the step 1 to
    // 1.5 lf is 0, equal to span, and it is skipped.
    if (lt < 0.0 || lf >= span) continue;
    Play(*child, lf, lt);
    if (lt >= span && child->state == TweenRecord::State::Active) {
      Fire(child->action);
      Fire(child->onComplete);
    }
  }
}

void TweenTimeline::PlayItemsBackward(TweenRecord& record, double from, double to) {
  for (size_t k = record.items.size(); k-- > 0 && record.state == TweenRecord::State::Active;) {
    SequenceItem item = record.items[k];
    TweenRecord* child = runner_.Find(item);
    if (!child) continue;
    if (child->TargetGone()) {
      child->state = TweenRecord::State::Dead;
      continue;
    }
    double span = Length(*child);
    double lf = from - item.start;
    double lt = to - item.start;
    if (lf <= 0.0 || lt >= span) continue;
    // The start is capped at the child's end, since the parent's step may begin long after it.
    Play(*child, std::min(lf, span), lt);
  }
}
