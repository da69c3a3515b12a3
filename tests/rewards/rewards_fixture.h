#pragma once
// The menu's reward panels in a scene of their own, over the real templates, with the ad
// manager, facade and wallet, on a pinned device clock.

#include <filesystem>
#include <string>
#include "apps/redline/game_statics.h"
#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/transform.h"
#include "tests/support/engine_fixture.h"

class RewardsFixture : public EngineFixture {
 protected:
  static constexpr const char* kNoon = "2026-12-22";

  void SetUp() override {
    ResetGameStatics();
    Device::Reset();
    Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local));
    namespace fs = std::filesystem;
    const fs::path from = REDLINE_ASSETS_DIR;
    fs::copy(from / "templates", assets.Path() / "templates");
    fs::copy(from / "sandbox", assets.Path() / "sandbox");
  }
  void TearDown() override {
    EngineFixture::TearDown();
    ResetGameStatics();
    Device::Reset();
  }
  // A scene with the given templates (JSON object entries, comma-separated) beside the ad
  // manager, the facade and the wallet.
  void StartPanels(const std::string& entries) {
    StartEngine({{"Panels", R"({"objects": [{"template": "ads_manager"}, {"template": "ads_facade"}, {"template": "wallet"}, )" +
                                entries + "]}"}});
    Frames(2);
  }
  // A relaunch on the same data directory: the statics as a new run finds them.
  void Relaunch(const std::string& entries) {
    engine.reset();
    ResetGameStatics();
    StartPanels(entries);
  }
  // An object by its path from a scene root, inactive ones included.
  static GameObject* Object(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform->Find(path.substr(slash + 1));
    return t ? t->gameObject : nullptr;
  }
  static bool ActiveAt(const std::string& path) {
    GameObject* go = Object(path);
    return go && go->activeInHierarchy();
  }
};
