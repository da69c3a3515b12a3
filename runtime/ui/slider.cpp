/*
 * Keeps a slider's number inside its bounds and announces changes. Reading and writing both go
 * through Fit, so bounds edited after a value was stored apply at the next read.
 */
#include "platform/engine/slider.h"

#include <algorithm>
#include <cmath>
#include "platform/engine/math.h"

float Slider::Fit(float value) const {
  // The bounds may be given in either order.
  float low = std::min(minValue, maxValue);
  float high = std::max(minValue, maxValue);
  if (std::isnan(value)) value = low;
  // Rounding comes before the clamp, so the result can't leave the range: between 0 and 10, 10.6
  // becomes 11, then 10.
  if (wholeNumbers) value = std::round(value);
  return Mathf::Clamp(value, low, high);
}

float Slider::Value() const { return Fit(value_); }

void Slider::SetValue(float value) {
  float before = Value();
  value_ = Fit(value);
  // Compares fitted values: setting 12 on a slider already at its maximum of 10 raises nothing.
  if (value_ == before) return;
  Ref<Slider> self(this);
  onValueChanged.Invoke(value_);
  // A listener may have destroyed the slider.
  if (!self) return;
  const ::Value raised(value_);  // the type, not the member function
  CallBindings(*this, "onValueChanged", onValueChangedBindings, &raised);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Fit(value); }

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("interactable", &Slider::interactable)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property("value", &Slider::Value, &Slider::SetValue)
      .op("SetValue", &Slider::SetValue);
}
