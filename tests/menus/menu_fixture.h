#pragma once
// The repository's own assets with a throwaway data directory: a launch boots the title
// scene (the ad manager comes from there), and OpenMenu loads the menu scene as the
// loading screen would.

#include <gtest/gtest.h>
#include <memory>
#include "apps/redline/game_types.h"
#include "menus/kt_main_menu_handler.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/sandboxes.h"
#include "tests/support/temp_dir.h"

class MenuFixture : public ::testing::Test {
 public:
  // A new run of the app on the same data directory.
  void Launch() {
    engine.reset();
    RegisterAllTypes();
    engine = std::make_unique<Engine>(EngineConfig{REDLINE_ASSETS_DIR, data.Str(), 7});
    engine->Launch();
    Frames(1);
  }
  void OpenMenu() {
    SceneManager::LoadScene(1);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  KT_MainMenuHandler& Menu() { return *KT_MainMenuHandler::Instance(); }
  static bool Shown(const char* path) { return GameObject::Find(path) != nullptr; }
  static void Tap(const char* path) {
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<Button>()->Click();
  }
  void TearDown() override { engine.reset(); }

  TempDir data;
  std::unique_ptr<Engine> engine;
};
