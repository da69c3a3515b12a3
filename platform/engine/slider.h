#pragma once
// A draggable control holding a number between minValue and maxValue.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"

class Slider : public Component {
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;  // values are rounded to whole numbers
  Event<float> onValueChanged;

  // Always within [minValue, maxValue], also after the bounds were changed.
  float Value() const;
  // Clamps (and rounds, with wholeNumbers) and raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  static void describe(TypeBuilder<Slider>& t);

 private:
  float Fit(float value) const;
  float value_ = 0.0f;
};
