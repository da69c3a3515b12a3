#pragma once
// GameInitializer: moves the boot scene on to the next scene a fixed time after it starts.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class GameInitializer : public Component {
 public:
  int NextSceneIndex = 1;

  void Start() override;
  // Timed step: loads NextSceneIndex in the background, replacing the current scene.
  void LoadScene();

  static constexpr float kDelaySeconds = 10.0f;
  static void describe(TypeBuilder<GameInitializer>& t);
};
