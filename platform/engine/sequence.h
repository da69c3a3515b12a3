#pragma once
// Sequence: a tween made of other tweens, intervals and callbacks laid out on a timeline.
// A tween added to a sequence is played by it (its own update mode and pausing no longer
// apply); a tween repeating forever plays once there. The timeline is fixed once the
// sequence has started.
//
//   auto s = Tweens::Sequence();
//   s.AppendInterval(0.1f).Append(Tweens::Scale(t, big, 0.25f)).Append(Tweens::Move(t, to, 0.3f))
//    .Join(Tweens::Fade(group, 0.0f, 0.3f)).AppendCallback([] { ... });
//
// Callbacks run when the timeline passes them playing forwards. Killing a tween that is in a
// sequence drops it from the sequence; a sequence's own ease has no effect.

#include <functional>
#include "platform/engine/tween.h"

class Sequence : public Tween {
 public:
  Sequence() = default;  // names no sequence

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start of the most recently appended or inserted tween (0 if none).
  Sequence& Join(Tween tween);
  // At `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};
