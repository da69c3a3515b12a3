#pragma once
// The real game's open world (build index 5) on a throwaway data directory, booted through
// the title scene so that the long-lived services run as in a game.

#include <memory>
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene_manager.h"
#include "runtime/sandbox/sandboxes.h"
#include "tests/support/engine_fixture.h"
#include "vitals/car_health_manager.h"

class OpenWorldFixture : public EngineFixture {
 protected:
  static constexpr int kOpenWorld = 5;

  // `interstitials`: off, no interstitial freezes the clock in the middle of a sequence.
  // `callTimeInt`: the stored delay of the first mode offer, when not negative.
  void LoadOpenWorld(int car = 0, bool interstitials = false, int callTimeInt = -1) {
    engine.reset();
    RegisterAllTypes();
    engine = std::make_unique<Engine>(EngineConfig{REDLINE_ASSETS_DIR, data.Str(), 13});
    engine->Launch();
    QuickAds();
    Seconds(6.0);
    if (!interstitials) PlayerPrefs::SetInt("RemoveAds", 1);
    if (callTimeInt >= 0) PlayerPrefs::SetInt("CallTimeInt", callTimeInt);
    PlayerPrefs::SetInt("SelectedModeIndex", 4);
    PlayerPrefs::SetInt("SelectedPlayerCarIndex", car);
    SceneManager::LoadScene(kOpenWorld);
    Frames(3);  // the load; Start, where the car is spawned; control handed over
    game = KT_GamePlayHandler::Instance();
    vitals = CarHealthManager::instance.Get();
  }
  GameObject* Find(const char* path) const { return GameObject::Find(path); }
  Rigidbody* CarBody() const { return game && game->PlayerCar ? game->PlayerCar->GetComponent<Rigidbody>() : nullptr; }
  // Moves the driven car to `position`, at rest, facing +z.
  void PutCar(Vector3 position) {
    GameObject* car = game->PlayerCar.Get();
    car->transform->SetPosition(position);
    car->transform->SetRotation(Quaternion::Identity());
    if (Rigidbody* body = CarBody()) {
      body->velocity = Vector3::Zero();
      body->angularVelocity = Vector3::Zero();
    }
  }
  // Ads load and play in a fraction of a second, so a sequence behind one ends soon.
  static void QuickAds() {
    for (const std::string& network : AdKnobs::Networks())
      for (const std::string& format : AdKnobs::Formats(network)) {
        AdBehaviour& b = Sandboxes::Knobs().Edit(network, format);
        b.latency = 0.1;
        b.length = 0.2;
      }
  }
  void RewardedOutcome(ShowOutcome outcome) {
    Sandboxes::Knobs().Edit("max", "rewarded").outcome = outcome;
    Sandboxes::Knobs().Edit("admob", "rewarded").outcome = outcome;
  }

  KT_GamePlayHandler* game = nullptr;
  CarHealthManager* vitals = nullptr;
};
