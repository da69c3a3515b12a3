#pragma once
// A clickable control. A click raises the listeners added in code, then the bindings that
// the scene file lists, in that order.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

// One entry of a button's click list, as a scene file names it:
// {"call": "KT_MainMenuHandler.SelectMode", "args": [2], "target": "Menu"}.
// Resolved at click time, so it may name objects created after the scene was loaded.
struct ButtonBinding {
  std::string target;  // object path; empty for the first live component of `type`
  std::string type;
  std::string operation;
  std::vector<Value> args;
};

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  std::vector<ButtonBinding> onClickBindings;

  // False also while a canvas group above the button (or on it) is not interactable.
  bool IsInteractable() const;
  // Does nothing unless the button is interactable and active and enabled. A binding that
  // cannot be resolved or called logs one error and the remaining bindings still run.
  void Click();

  static void describe(TypeBuilder<Button>& t);

 private:
  void Call(const ButtonBinding& binding) const;
  Component* Resolve(const ButtonBinding& binding) const;
  void ReportBinding(const ButtonBinding& binding, const std::string& problem) const;
};
