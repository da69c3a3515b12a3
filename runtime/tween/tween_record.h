#pragma once
// TweenRecord: the state behind a Tween handle, in a slot of the TweenRunner's pool.
//
// Timeline of a record, in seconds from its start: [0, delay) waits, then `loops` loops of
// one loop's length each (the duration, or a sequence's timeline end). A record nested in a
// sequence is played by the sequence's timeline instead of by the runner.
//
// States: Free (slot unused) -> Active (created) -> Dead (completed or killed) -> Free,
// once no tick or callback is running. Freeing bumps the generation, so handles go stale.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/tween.h"
#include "runtime/tween/tween_track.h"

// A tween on a sequence's timeline; items stay ordered by start (stable for equal starts).
struct SequenceItem {
  double start = 0.0;
  uint32_t index = 0;
  uint32_t generation = 0;
};

struct TweenRecord {
  enum class State { Free, Active, Dead };
  static constexpr int kForever = -1;

  uint32_t generation = 1;
  State state = State::Free;
  bool nested = false;
  bool playing = true;
  bool started = false;     // has been played once; its timeline is fixed from then on
  bool captured = false;    // the track has read its start value
  bool completing = false;  // Kill(complete) is moving it to its end
  bool isSequence = false;
  bool realTime = false;
  bool hasTarget = false;
  Ref<Object> target;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // >= 1, or kForever
  float delay = 0.0f;
  float duration = 0.0f;
  double elapsed = 0.0;  // seconds into the timeline
  std::unique_ptr<TweenTrack> track;  // null for delayed calls, callbacks and sequences
  std::function<void()> action;  // a delayed call's or sequence callback's own callback
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::vector<SequenceItem> items;
  double timelineEnd = 0.0;  // a sequence's loop length
  double lastStart = 0.0;    // where a sequence's Join places a tween

  bool TargetGone() const { return hasTarget && !target; }
};
