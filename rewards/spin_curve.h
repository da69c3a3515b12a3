#pragma once
// The easing curves a spin may follow, over progress 0..1 (both wheels).

#include <algorithm>
#include <cmath>
#include "platform/engine/tween.h"

inline float SpinCurve(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - u * u;
    case Ease::OutSine: return std::sin(t * 1.5707963f);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * 3.1415927f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    default: return 1.0f - u * u * u;  // OutCubic and the rest: a spin slows to its stop
  }
}
