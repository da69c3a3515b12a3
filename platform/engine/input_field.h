#pragma once
// A one-line text entry of the user interface.

#include <string>
#include <string_view>
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/ui_binding.h"

class InputField : public Component {
 public:
  bool interactable = true;
  std::string text;
  int characterLimit = 0;  // most characters (code points) the field holds; 0 for no limit
  Event<const std::string&> onValueChanged;  // the text kept changed
  Event<const std::string&> onEndEdit;
  // Raised after the listeners of the same name, with the text kept.
  std::vector<UiBinding> onValueChangedBindings, onEndEditBindings;

  // What the player's typing ends in: sets the text, raises onValueChanged when the text
  // kept differs from the one before, then onEndEdit, each with the text kept (listeners,
  // then bindings). Does nothing unless the field is interactable and active and enabled.
  // The text kept is what
  // a one-line field can hold: valid UTF-8 (a broken sequence becomes U+FFFD), without
  // control characters, cut to characterLimit characters.
  void EndEdit(const std::string& typed);

  // The text a field with `limit` (0: none) keeps of `typed`.
  static std::string Fit(std::string_view typed, int limit);

  static void describe(TypeBuilder<InputField>& t);
};
