#pragma once
// ActivePathBlocker: a trigger that closes a path once the player has driven through it.
// It only ever activates `PathBlocker`; something else must open the path again.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class ActivePathBlocker : public Component {
 public:
  Ref<GameObject> PathBlocker;

  void OnTriggerEnter(Collider& other) override;
  static void describe(TypeBuilder<ActivePathBlocker>& t);
};
