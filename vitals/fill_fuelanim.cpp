/*
 * Runs one fill tween per enabling and keeps its handle so the next enabling can stop it.
 */
#include "vitals/fill_fuelanim.h"

#include "platform/engine/debug.h"
#include "platform/engine/tweens.h"

void FillFuelanim::OnEnable() {
  if (!targetImage) {
    Debug::LogWarning("No target Image assigned to ImageFillOnEnable!");
    return;
  }
  // Enabling again within fillDuration would otherwise leave two tweens driving one image.
  currentTween.Kill();
  // Without the reset the tween starts from whatever fill the image has.
  if (resetOnEnable) targetImage->SetFillAmount(ResetAmount);
  currentTween = Tweens::Fill(targetImage.Get(), targetFillAmount, fillDuration).SetEase(fillEase);
}

void FillFuelanim::describe(TypeBuilder<FillFuelanim>& t) {
  t.field("targetImage", &FillFuelanim::targetImage)
      .field("targetFillAmount", &FillFuelanim::targetFillAmount)
      .field("fillDuration", &FillFuelanim::fillDuration)
      .field("resetOnEnable", &FillFuelanim::resetOnEnable)
      .field("ResetAmount", &FillFuelanim::ResetAmount)
      .field("fillEase", &FillFuelanim::fillEase, EaseNames());
}
