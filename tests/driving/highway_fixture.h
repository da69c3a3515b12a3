#pragma once
// The real game's assets on a throwaway data directory, with a highway scene loaded
// directly in a chosen mode.

#include <gtest/gtest.h>
#include <memory>
#include "apps/redline/game_types.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/debug.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "runtime/core/engine.h"
#include "tests/support/temp_dir.h"

class HighwayFixture : public ::testing::Test {
 protected:
  // `boot`: start the app at scene 0 first, so the long-lived services start as in a game.
  void Load(int mode, int car = 0, int scene = 2, bool boot = false) {
    RegisterAllTypes();
    engine = std::make_unique<Engine>(EngineConfig{REDLINE_ASSETS_DIR, data.Str(), 11});
    if (boot) {
      engine->Launch();
      engine->Run(6.0);
    }
    PlayerPrefs::SetInt("SelectedModeIndex", mode);
    PlayerPrefs::SetInt("SelectedPlayerCarIndex", car);
    SceneManager::LoadScene(scene);
    engine->Step(1.0 / 60.0);  // the load
    engine->Step(1.0 / 60.0);  // Start: the car is spawned
    engine->Step(1.0 / 60.0);  // control handed over
    game = KT_GamePlayHandler::Instance();
  }
  void Run(double seconds) { engine->Run(seconds); }
  KT_PlayerHandler* Handler() const { return game ? game->DrivenHandler() : nullptr; }
  int Warnings(const std::string& text) const {
    int n = 0;
    for (const auto& e : ConsoleLog::Entries()) n += e.type == LogType::Warning && e.message.find(text) != std::string::npos;
    return n;
  }
  void TearDown() override { engine.reset(); }

  TempDir data;
  std::unique_ptr<Engine> engine;
  KT_GamePlayHandler* game = nullptr;
};
