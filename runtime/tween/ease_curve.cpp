/*
 * Turns a progress value into an eased one by picking the Tweeny curve that matches the Ease and
 * running it from 0 to 1, so the result is a fraction the caller can scale.
 */
#include "runtime/tween/ease_curve.h"

#include <tweeny/easing.h>

namespace {
// A template because Tweeny gives each curve its own type.
template <class Curve>
float Run(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}
}  // namespace

float EaseCurve(Ease ease, float t) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return Run(E::linear, t);
    case Ease::InSine: return Run(E::sinusoidalIn, t);
    case Ease::OutSine: return Run(E::sinusoidalOut, t);
    case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
    case Ease::InQuad: return Run(E::quadraticIn, t);
    case Ease::OutQuad: return Run(E::quadraticOut, t);
    case Ease::InOutQuad: return Run(E::quadraticInOut, t);
    case Ease::InCubic: return Run(E::cubicIn, t);
    case Ease::OutCubic: return Run(E::cubicOut, t);
    case Ease::InOutCubic: return Run(E::cubicInOut, t);
    case Ease::InBack: return Run(E::backIn, t);
    case Ease::OutBack: return Run(E::backOut, t);
    case Ease::InOutBack: return Run(E::backInOut, t);
    case Ease::OutBounce: return Run(E::bounceOut, t);
    case Ease::OutElastic: return Run(E::elasticOut, t);
  }
  // Reached only for a value outside the cases above, which then moves linearly.
  return t;
}
