/*
 * Owns the tween records in a pool of reusable slots and moves them forward in time. Create and
 * CreateSequence list a record in topLevel_, Tick advances the listed ones, and Add hands a tween
 * over to a sequence, which then plays it and takes it along when freed. Callbacks may call back
 * into the runner, so ended records are first marked Dead, and Compact frees them once busy_ is
 * back to zero.
 */
#include "runtime/tween/tween_runner.h"

#include <algorithm>
#include "platform/engine/debug.h"
#include "platform/engine/tween_access.h"
#include "runtime/tween/tween_timeline.h"

namespace {
// Frame times are floats; summed over a tween's duration they can fall short of its end by
// rounding. A tween this close to its end is at its end.
constexpr double kEndTolerance = 1e-5;
}  // namespace

TweenRunner& TweenRunner::Instance() {
  static TweenRunner runner;
  return runner;
}

Tween TweenRunner::Handle(uint32_t index) const {
  Tween handle;
  TweenAccess::Name(handle, index, slots_[index]->generation);
  return handle;
}

uint32_t TweenRunner::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    // Records live on the heap so that references to them survive growth of slots_ when a callback
    // creates tweens.
    slots_.push_back(std::make_unique<TweenRecord>());
  }
  TweenRecord& record = *slots_[index];
  // The generation outlives the reset, so handles to the slot's previous tween stay invalid.
  uint32_t generation = record.generation;
  record = TweenRecord{};
  record.generation = generation;
  record.state = TweenRecord::State::Active;
  return index;
}

void TweenRunner::Free(uint32_t index) {
  TweenRecord& record = *slots_[index];
  if (record.state == TweenRecord::State::Free) return;
  // Taken out first because the slot can be reused once it is on free_, and the nested tweens
  // still have to be freed below.
  std::vector<SequenceItem> items = std::move(record.items);
  record.state = TweenRecord::State::Free;
  // Zero is skipped when the counter wraps, so no slot carries generation 0.
  if (++record.generation == 0) record.generation = 1;
  record.track.reset();
  record.action = nullptr;
  record.onComplete = nullptr;
  record.onUpdate = nullptr;
  record.target = nullptr;
  free_.push_back(index);
  // A slot freed earlier and reused has another generation and must not be freed through this old
  // item.
  for (const SequenceItem& item : items)
    if (slots_[item.index]->generation == item.generation) Free(item.index);
}

TweenRecord* TweenRunner::Live(uint32_t index, uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  TweenRecord* record = slots_[index].get();
  bool live = record->generation == generation && record->state == TweenRecord::State::Active;
  return live ? record : nullptr;
}

TweenRecord* TweenRunner::Find(const Tween& handle) const {
  return Live(TweenAccess::Index(handle), TweenAccess::Generation(handle));
}

Tween TweenRunner::Create(std::unique_ptr<TweenTrack> track, float duration, Object* target) {
  uint32_t index = Allocate();
  TweenRecord& record = *slots_[index];
  record.track = std::move(track);
  record.duration = std::max(0.0f, duration);
  record.hasTarget = target != nullptr;
  record.target = target;
  topLevel_.push_back({index, record.generation});
  return Handle(index);
}

Sequence TweenRunner::CreateSequence() {
  uint32_t index = Allocate();
  TweenRecord& record = *slots_[index];
  record.isSequence = true;
  topLevel_.push_back({index, record.generation});
  Sequence sequence;
  TweenAccess::Name(sequence, index, record.generation);
  return sequence;
}

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
  ++busy_;
  // Entries appended by callbacks lie past `count`: those tweens start at the next tick.
  size_t count = topLevel_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord* record = Live(topLevel_[i].index, topLevel_[i].generation);
    if (!record || record->nested) continue;
    // Tested before playing, so a paused tween whose target is gone ends too, without its
    // completion callback.
    if (record->TargetGone()) {
      record->state = TweenRecord::State::Dead;
      continue;
    }
    if (record->playing) Advance(*record, std::max(0.0f, record->realTime ? unscaledDt : scaledDt));
  }
  --busy_;
  if (busy_ == 0) Compact();
}

void TweenRunner::Advance(TweenRecord& record, double dt) {
  // The first step runs even with no time passed, so whatever lies at time 0 gets played.
  if (record.started && dt <= 0.0) return;
  double from = record.started ? record.elapsed : TweenTimeline::kBeforeStart;
  double length = TweenTimeline::Length(record);
  // Snaps to the end within the tolerance: with a length of 1, reaching 0.999995 counts as 1.
  record.elapsed = record.elapsed + dt + kEndTolerance >= length ? length : record.elapsed + dt;
  record.started = true;
  TweenTimeline(*this).Play(record, from, record.elapsed);
  // A callback run by Play may have killed the record, so its state is read again.
  if (record.state == TweenRecord::State::Active && record.elapsed >= length) Finish(record);
}

void TweenRunner::Finish(TweenRecord& record) {
  // Dead before the callbacks run, so a Kill from inside them returns at once and nothing
  // completes twice.
  record.state = TweenRecord::State::Dead;
  auto action = std::move(record.action);
  auto onComplete = std::move(record.onComplete);
  if (action) action();
  if (onComplete) onComplete();
}

void TweenRunner::Kill(TweenRecord& record, bool complete) {
  // While the tween is completing, callbacks that kill it again are ignored.
  if (record.state != TweenRecord::State::Active || record.completing) return;
  // A nested tween, or one whose target is gone, is dropped where it stands even when completion
  // was asked for.
  if (!complete || record.nested || record.TargetGone()) {
    record.state = TweenRecord::State::Dead;
    return;
  }
  ++busy_;
  record.completing = true;
  double from = record.started ? record.elapsed : TweenTimeline::kBeforeStart;
  record.elapsed = TweenTimeline::CompletionTime(record);
  record.started = true;
  TweenTimeline(*this).Play(record, from, record.elapsed);
  record.completing = false;
  if (record.state == TweenRecord::State::Active) Finish(record);
  --busy_;
  if (busy_ == 0) Compact();
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  ++busy_;
  int killed = 0;
  size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = *slots_[i];
    if (record.state != TweenRecord::State::Active || !record.hasTarget || record.target.Get() != target) continue;
    // Nested matches are killed as well but not counted.
    if (!record.nested) ++killed;
    Kill(record, complete);
  }
  --busy_;
  if (busy_ == 0) Compact();
  return killed;
}

void TweenRunner::KillAll(bool complete) {
  ++busy_;
  size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = *slots_[i];
    if (record.state == TweenRecord::State::Active && !record.nested) Kill(record, complete);
  }
  --busy_;
  if (busy_ == 0) Compact();
}

bool TweenRunner::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const auto& record : slots_)
    if (record->state == TweenRecord::State::Active && record->hasTarget && record->target.Get() == target) return true;
  return false;
}

TweenRecord* TweenRunner::Editable(const Sequence& sequence) {
  TweenRecord* record = Find(sequence);
  if (!record || !record->isSequence) return nullptr;
  // A started sequence has a fixed timeline, and a nested one has had its length read by its
  // parent.
  if (record->started || record->nested) {
    Debug::LogError("Sequence: cannot change a sequence that has started or is inside another sequence");
    return nullptr;
  }
  return record;
}

TweenRecord* TweenRunner::Adoptable(TweenRecord& sequence, const Tween& child) {
  TweenRecord* record = Find(child);
  const char* problem = nullptr;
  if (!record)
    problem = "the tween has completed or been killed";
  else if (record == &sequence)
    problem = "a sequence cannot contain itself";
  else if (record->nested)
    problem = "the tween is already in a sequence";
  else if (record->started)
    problem = "the tween has already started";
  if (!problem) return record;
  Debug::LogError(std::string("Sequence: cannot add a tween: ") + problem);
  return nullptr;
}

void TweenRunner::Place(TweenRecord& sequence, const Entry& child, double start, double length) {
  // The new item goes behind those with the same start: 1 put into 0, 1, 2 lands after the
  // existing 1.
  auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                             [](double s, const SequenceItem& item) { return s < item.start; });
  sequence.items.insert(at, SequenceItem{start, child.index, child.generation});
  // Inserting inside the timeline leaves the end alone: with an end of 2, a start of 0.5 and
  // length 1 keep it at 2.
  sequence.timelineEnd = std::max(sequence.timelineEnd, start + length);
}

void TweenRunner::Add(const Sequence& sequence, const Tween& child, Placement placement, float at) {
  TweenRecord* parent = Editable(sequence);
  if (!parent) return;
  TweenRecord* record = Adoptable(*parent, child);
  if (!record) return;
  record->nested = true;
  // Appending A of 1 s, joining B of 2 s and appending C of 1 s starts them at 0, 0 and 2 and ends
  // the timeline at 3.
  double start = placement == Placement::Append ? parent->timelineEnd
                 : placement == Placement::Join ? parent->lastStart
                                                : std::max(0.0, static_cast<double>(at));
  if (placement != Placement::Join) parent->lastStart = start;
  Place(*parent, {TweenAccess::Index(child), TweenAccess::Generation(child)}, start, TweenTimeline::Length(*record));
}

void TweenRunner::AddInterval(const Sequence& sequence, float seconds) {
  // Only the end moves, so a Join after an interval still starts with the tween last appended or
  // inserted.
  if (TweenRecord* parent = Editable(sequence)) parent->timelineEnd += static_cast<double>(std::max(0.0f, seconds));
}

void TweenRunner::AddCallback(const Sequence& sequence, std::function<void()> callback, bool append, float at) {
  TweenRecord* parent = Editable(sequence);
  if (!parent) return;
  uint32_t index = Allocate();
  TweenRecord& record = *slots_[index];
  // Not listed in topLevel_; the sequence's item is what leads to this record.
  record.nested = true;
  record.action = std::move(callback);
  double start = append ? parent->timelineEnd : std::max(0.0, static_cast<double>(at));
  Place(*parent, {index, record.generation}, start, 0.0);
}

void TweenRunner::Compact() {
  ++busy_;  // freeing destroys callbacks, whose destructors may reach the runner
  size_t keep = 0;
  for (size_t i = 0; i < topLevel_.size(); ++i) {
    // Copied because a destructor run by Free may add entries and move the vector's storage.
    Entry entry = topLevel_[i];
    TweenRecord& record = *slots_[entry.index];
    // Nested records lose their entry here without being freed; they go with their sequence.
    if (record.generation != entry.generation || record.state == TweenRecord::State::Free || record.nested) continue;
    if (record.state == TweenRecord::State::Dead) {
      Free(entry.index);
      continue;
    }
    topLevel_[keep++] = entry;
  }
  topLevel_.resize(keep);
  --busy_;
}

void TweenRunner::Clear() {
  // Marked Dead directly, so Clear runs no completion callbacks.
  for (auto& record : slots_)
    if (record->state == TweenRecord::State::Active) record->state = TweenRecord::State::Dead;
  if (busy_ > 0) return;  // the tick in progress frees them
  ++busy_;
  // Nested slots already freed through their sequence return early from Free.
  for (uint32_t i = 0; i < slots_.size(); ++i) Free(i);
  topLevel_.clear();
  --busy_;
}

void TickTweens(float scaledDt, float unscaledDt) { TweenRunner::Instance().Tick(scaledDt, unscaledDt); }

void ClearTweens() { TweenRunner::Instance().Clear(); }
