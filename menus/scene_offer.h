#pragma once
// SceneOffer: on a scene-selection button, keeps the button only when the build lists the
// scene it loads, so a driving scene added to assets/build.json appears in the menu with no
// change to the menu's code.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class SceneOffer : public Component {
 public:
  int sceneIndex = 0;  // build index the button loads

  void Awake() override;
  static void describe(TypeBuilder<SceneOffer>& t);
};
