#pragma once
// The real game's assets on a throwaway data directory, with a highway scene loaded
// directly in a chosen mode.

#include <memory>
#include <string>
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "tests/support/engine_fixture.h"

class HighwayFixture : public EngineFixture {
 protected:
  // `boot`: start the app at scene 0 first, so the long-lived services start as in a game.
  // A running engine is shut down first, so that two never live at once.
  void Load(int mode, int car = 0, int scene = 2, bool boot = false) {
    engine.reset();
    RegisterAllTypes();
    engine = std::make_unique<Engine>(EngineConfig{REDLINE_ASSETS_DIR, data.Str(), 11});
    if (boot) {
      engine->Launch();
      Seconds(6.0);
    }
    PlayerPrefs::SetInt("SelectedModeIndex", mode);
    PlayerPrefs::SetInt("SelectedPlayerCarIndex", car);
    SceneManager::LoadScene(scene);
    Frames(3);  // the load; Start, where the car is spawned; control handed over
    game = KT_GamePlayHandler::Instance();
  }
  KT_PlayerHandler* Handler() const { return game ? game->DrivenHandler() : nullptr; }
  int Warnings(const std::string& text) const {
    int n = 0;
    for (const auto& e : ConsoleLog::Entries()) n += e.type == LogType::Warning && e.message.find(text) != std::string::npos;
    return n;
  }

  KT_GamePlayHandler* game = nullptr;
};
