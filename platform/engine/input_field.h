#pragma once
// A one-line text entry of the user interface.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"

class InputField : public Component {
 public:
  bool interactable = true;
  std::string text;
  Event<const std::string&> onEndEdit;

  // What the player's typing ends in: sets the text and raises onEndEdit with it. Does
  // nothing unless the field is interactable and active and enabled.
  void EndEdit(const std::string& typed);

  static void describe(TypeBuilder<InputField>& t);
};
