#pragma once
// An engine over a throwaway assets folder and data directory, with every component type
// of the game registered. Scenes are written by the test; build.json lists them.

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "apps/redline/game_types.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"
#include "tests/support/temp_dir.h"

class EngineFixture : public ::testing::Test {
 public:
  // `scenes` are (name, JSON) pairs given build indices 0, 1, ... A running engine is shut
  // down first, so that two never live at once.
  void StartEngine(const std::vector<std::pair<std::string, std::string>>& scenes = {{"Empty", R"({"objects": []})"}}) {
    engine.reset();
    RegisterAllTypes();
    std::string build = R"({"scenes": [)";
    for (size_t i = 0; i < scenes.size(); ++i) {
      assets.Write("scenes/" + scenes[i].first + ".json", scenes[i].second);
      build += (i ? "," : "") + std::string(R"({"index": )") + std::to_string(i) + R"(, "name": ")" + scenes[i].first +
               R"(", "file": "scenes/)" + scenes[i].first + R"(.json"})";
    }
    assets.Write("build.json", build + "]}");
    engine = std::make_unique<Engine>(EngineConfig{assets.Str(), data.Str(), 7});
    engine->Launch();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  void Seconds(double s) { engine->Run(s); }
  // Steps the physics world directly, one step of `dt` (by default the engine's fixed step)
  // per count, contacts delivered.
  void PhysicsSteps(int n, float dt = Time::fixedDeltaTime) {
    for (int i = 0; i < n; ++i) {
      engine->Physics().Step(dt);
      engine->Physics().DeliverContacts();
    }
  }
  bool Logged(const std::string& text) const {
    for (const auto& e : ConsoleLog::Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
  void TearDown() override { engine.reset(); }

  TempDir assets;
  TempDir data;
  std::unique_ptr<Engine> engine;
};
