#pragma once
// FillFuelanim: fills an image from `ResetAmount` to `targetFillAmount` over `fillDuration`
// seconds each time it is enabled (the refill picture of the fuel and repair panels).

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/tween.h"

class FillFuelanim : public Component {
 public:
  Ref<Image> targetImage;
  float targetFillAmount = 1.0f;
  float fillDuration = 2.0f;  // s
  bool resetOnEnable = true;
  float ResetAmount = 0.0f;
  Ease fillEase = Ease::Linear;
  Tween currentTween;

  void OnEnable() override;
  static void describe(TypeBuilder<FillFuelanim>& t);
};
