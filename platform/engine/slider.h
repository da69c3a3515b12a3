#pragma once
// A draggable control holding a number between minValue and maxValue.

#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/ui_binding.h"

class Slider : public Component {
 public:
  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;  // values are rounded to whole numbers
  Event<float> onValueChanged;
  std::vector<UiBinding> onValueChangedBindings;  // raised after the listeners, with the new value

  // Always within [minValue, maxValue], also after the bounds were changed.
  float Value() const;
  // Clamps (and rounds, with wholeNumbers) and raises onValueChanged (listeners, then
  // bindings) when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  static void describe(TypeBuilder<Slider>& t);

 private:
  float Fit(float value) const;
  float value_ = 0.0f;
};
