/*
 * Builds tweens from a getter, a setter and an end value, and hands them to the one TweenRunner
 * that plays them. The factories for engine objects go through Make, which ties the tween to its
 * target, while To and DelayedCall create tweens without one. Killing and querying are passed
 * straight to the runner.
 */
#include "platform/engine/tweens.h"

#include <memory>
#include "platform/engine/canvas_group.h"
#include "platform/engine/debug.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "runtime/tween/tween_runner.h"
#include "runtime/tween/tween_track.h"

namespace {
// T is named by the callers, which lets their lambdas convert to std::function. The getter is not
// called here but at the tween's start, through Capture.
template <class T>
Tween Make(const char* factory, Object* target, std::function<T()> get, std::function<void(T)> set, T end,
           float duration) {
  // The getters and setters dereference the target, so a null one yields an empty handle instead
  // of a tween.
  if (!target) {
    Debug::LogError(std::string("Tweens::") + factory + ": no target");
    return Tween();
  }
  auto track = std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end);
  return TweenRunner::Instance().Create(std::move(track), duration, target);
}
}  // namespace

// The delay is the duration of a tween without a track; the callback is its action, which runs
// when that time is over.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
  Tween tween = TweenRunner::Instance().Create(nullptr, delay, nullptr);
  TweenRunner::Instance().Find(tween)->action = std::move(callback);
  return tween;
}

// No target is attached, so whatever the getter and setter refer to has to outlive the tween.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  if (!getter || !setter) {
    Debug::LogError("Tweens::To: no getter or setter");
    return Tween();
  }
  auto track = std::make_unique<ValueTrack<float>>(std::move(getter), std::move(setter), end);
  return TweenRunner::Instance().Create(std::move(track), duration, nullptr);
}

// The factories capture raw pointers: the tween stops before a step once its target is gone.
Tween Tweens::Scale(Transform* target, Vector3 end, float duration) {
  return Make<Vector3>("Scale", target, [target] { return target->LocalScale(); },
                       [target](Vector3 v) { target->SetLocalScale(v); }, end, duration);
}

Tween Tweens::Move(Transform* target, Vector3 end, float duration) {
  return Make<Vector3>("Move", target, [target] { return target->Position(); },
                       [target](Vector3 v) { target->SetPosition(v); }, end, duration);
}

Tween Tweens::LocalMove(Transform* target, Vector3 end, float duration) {
  return Make<Vector3>("LocalMove", target, [target] { return target->LocalPosition(); },
                       [target](Vector3 v) { target->SetLocalPosition(v); }, end, duration);
}

Tween Tweens::Fade(Image* target, float alpha, float duration) {
  // Only the alpha channel is touched, so the other channels may change while the fade runs.
  return Make<float>("Fade", target, [target] { return target->color.a; },
                     [target](float a) { target->color.a = a; }, alpha, duration);
}

Tween Tweens::Fade(Text* target, float alpha, float duration) {
  return Make<float>("Fade", target, [target] { return target->color.a; },
                     [target](float a) { target->color.a = a; }, alpha, duration);
}

Tween Tweens::Fade(CanvasGroup* target, float alpha, float duration) {
  return Make<float>("Fade", target, [target] { return target->alpha; },
                     [target](float a) { target->alpha = a; }, alpha, duration);
}

Tween Tweens::Fill(Image* target, float fill, float duration) {
  // SetFillAmount clamps to 0..1, so an easing curve that overshoots stays flat at the limit.
  return Make<float>("Fill", target, [target] { return target->FillAmount(); },
                     [target](float f) { target->SetFillAmount(f); }, fill, duration);
}

::Sequence Tweens::Sequence() { return TweenRunner::Instance().CreateSequence(); }

int Tweens::Kill(Object* target, bool complete) { return TweenRunner::Instance().KillTarget(target, complete); }

void Tweens::KillAll(bool complete) { TweenRunner::Instance().KillAll(complete); }

bool Tweens::IsTweening(Object* target) { return TweenRunner::Instance().IsTweening(target); }
