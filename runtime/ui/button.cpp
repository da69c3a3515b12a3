/*
 * Lets a usable button be clicked, running its listeners before its bindings.
 */
#include "platform/engine/button.h"

#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject); }

void Button::Click() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  // A listener may destroy the button, and the bindings need it alive.
  Ref<Button> self(this);
  onClick.Invoke();
  if (self) CallBindings(*this, "onClick", onClickBindings, nullptr);
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).op("Click", &Button::Click);
}
