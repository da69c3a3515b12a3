#pragma once
// Maps linear progress to eased progress with Tweeny's easing functions.

#include "platform/engine/tween.h"

// `t` in 0..1; the result is 0 at 0 and 1 at 1 and may leave 0..1 in between (Back, Elastic).
float EaseCurve(Ease ease, float t);
