#include "platform/engine/input_field.h"

void InputField::EndEdit(const std::string& typed) {
  if (!interactable || !IsActiveAndEnabled()) return;
  std::string value = typed;  // `typed` may be `text` itself, and listeners may change `text`
  text = value;
  onEndEdit.Invoke(value);
}

void InputField::describe(TypeBuilder<InputField>& t) {
  t.field("interactable", &InputField::interactable).field("text", &InputField::text).op("EndEdit", &InputField::EndEdit);
}
