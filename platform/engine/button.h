#pragma once
// A clickable control. A click raises the listeners added in code, then the bindings that
// the scene file lists, in that order.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/ui_binding.h"

// The entries of a button's click list (see UiBinding).
using ButtonBinding = UiBinding;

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
};
