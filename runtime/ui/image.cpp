#include "platform/engine/image.h"

#include <cmath>

void Image::SetFillAmount(float amount) {
  // A NaN (a gauge computed as 0/0) shows as empty rather than poisoning later tweens.
  fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}
