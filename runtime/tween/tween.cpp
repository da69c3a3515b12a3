/*
 * Applies the settings and controls of a Tween handle to the record it names in the TweenRunner.
 * Each call looks the record up afresh, so a handle whose tween has completed or been killed does
 * nothing and still chains. Delay, loops, pausing and resuming are left alone for tweens inside a
 * sequence, because the sequence's timeline plays those.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include "platform/engine/debug.h"
#include "runtime/tween/tween_runner.h"

namespace {
TweenRecord* RecordOf(const Tween& tween) { return TweenRunner::Instance().Find(tween); }

// Delay and loops lay out a sequence's timeline, which is fixed when the tween joins it.
bool TimingLocked(const TweenRecord& record, const char* setting) {
  if (!record.nested) return false;
  Debug::LogError(std::string("Tween: ") + setting + " has no effect on a tween inside a sequence");
  return true;
}
}  // namespace

const std::vector<std::string>& EaseNames() {
  static const std::vector<std::string> names = {
      "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
      "OutCubic", "InOutCubic", "InBack", "OutBack", "InOutBack", "OutBounce", "OutElastic"};
  return names;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = RecordOf(*this)) record->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* record = RecordOf(*this);
  // A negative delay counts as none.
  if (record && !TimingLocked(*record, "SetDelay")) record->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (TweenRecord* record = RecordOf(*this)) record->realTime = realTime;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenRecord* record = RecordOf(*this);
  if (!record || TimingLocked(*record, "SetLoops")) return *this;
  // Any negative count means forever and 0 becomes 1: -3 gives kForever, 0 gives 1, 4 stays 4.
  record->loops = loops < 0 ? TweenRecord::kForever : std::max(1, loops);
  record->loopType = type;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenRecord* record = RecordOf(*this)) {
    // Kept apart from the reference so that a target destroyed later differs from never having had
    // one.
    record->hasTarget = target != nullptr;
    record->target = target;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = RecordOf(*this)) record->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* record = RecordOf(*this)) record->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenRecord* record = RecordOf(*this)) TweenRunner::Instance().Kill(*record, complete);
}

void Tween::Pause() {
  TweenRecord* record = RecordOf(*this);
  if (record && !record->nested) record->playing = false;
}

void Tween::Play() {
  TweenRecord* record = RecordOf(*this);
  if (record && !record->nested) record->playing = true;
}

bool Tween::IsActive() const {
  const TweenRecord* record = RecordOf(*this);
  // A lost target counts as inactive at once, before the next tick marks the record dead.
  return record && !record->TargetGone();
}

// IsActive() comes first because it proves that the record exists.
bool Tween::IsPlaying() const { return IsActive() && RecordOf(*this)->playing; }
