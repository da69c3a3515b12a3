#pragma once
// A picture of the user interface; gauges show a part of it by the fill amount.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class Image : public Component {
 public:
  std::string sprite;  // name of the picture, empty for a plain rectangle
  Color color = Color::White();

  // The shown part, from 0 (nothing) to 1 (all); writes are clamped into that range.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  static void describe(TypeBuilder<Image>& t);

 private:
  float fillAmount_ = 1.0f;
};
