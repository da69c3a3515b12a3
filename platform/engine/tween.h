#pragma once
// Tween: a handle to an animation of values over time, run by the tween layer between
// Update and LateUpdate. A handle carries a generation, so once its tween has completed or
// been killed every call on it is ignored; copies of a handle name the same tween.
//
//   Tweens::Scale(transform, Vector3::One(), 0.25f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// A tween starts at the first tween tick after its creation and takes its start value
// then (after its delay). It counts game time unless SetUpdate(true) makes it count time
// that ignores the time scale. A tween whose target has been destroyed stops without
// completing. Settings are meant to be made before the tween starts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Object;

// Easing curves; the default is OutQuad, as in the tweening library the game was written for.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  OutBounce,
  OutElastic,
};
// Names in enum order, for component fields of type Ease: t.field("fillEase", &T::fillEase, EaseNames()).
const std::vector<std::string>& EaseNames();

// Restart jumps back to the start value for each loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;  // names no tween

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // true: count time that ignores the time scale (runs while it is 0); false: game time.
  Tween& SetUpdate(bool realTime);
  // `loops` plays in all (1 by default, 0 counts as 1); -1 repeats until killed.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Ties the tween to an object: it stops when the object is destroyed and Tweens::Kill
  // of the object kills it. The factories set the object they animate.
  Tween& SetTarget(Object* target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);  // after every change of the values

  // With `complete`, the values jump to their end (as at the end of the current loop when
  // it repeats forever) and OnComplete runs; otherwise the values stay where they are.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Not yet completed or killed, and its target (if it has one) is alive.
  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenAccess;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 never names a tween
};
