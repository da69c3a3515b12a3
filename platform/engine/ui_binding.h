#pragma once
// UiBinding: one entry of a control's bound list, as a scene file names it:
// {"call": "KT_MainMenuHandler.SelectMode", "args": [2], "target": "Menu"}.
// A button's onClick, a slider's onValueChanged and an input field's onEndEdit and
// onValueChanged hold such lists. An entry with "args" calls the operation with them; an
// entry of a control that raises a value (the slider's number, the field's text) and
// without "args" passes that value, when the operation takes one argument of its kind.
// Resolved at call time, so it may name objects created after the scene was loaded.

#include <string>
#include <vector>
#include "platform/engine/value.h"

class Component;

struct UiBinding {
  std::string target;  // object path; empty for the first live component of `type`
  std::string type;
  std::string operation;
  std::vector<Value> args;
  bool passesValue = false;  // the control's value is the one argument
};

// Calls each binding in order for the control `owner`, whose list is named `list` in
// messages ("onClick"); `value` is what the control raises, null for none. A binding that
// cannot be resolved or called logs one error naming the control and the remaining
// bindings still run; a binding that destroys the owner ends the list.
void CallBindings(const Component& owner, const char* list, const std::vector<UiBinding>& bindings, const Value* value);
