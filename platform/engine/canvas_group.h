#pragma once
// Transparency and interaction of a whole subtree of the user interface.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // 0 transparent .. 1 opaque
  bool interactable = true;
  bool blocksRaycasts = true;

  // Whether the enabled groups on `object` and its ancestors all allow interaction / all
  // block raycasts (true when there is no group).
  static bool AllowsInteraction(const GameObject* object);
  static bool AllowsRaycasts(const GameObject* object);

  static void describe(TypeBuilder<CanvasGroup>& t);
};
