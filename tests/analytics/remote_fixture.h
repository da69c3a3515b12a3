#pragma once
// An engine whose one scene holds an ad manager with every remote switch off except
// Adtimers (so each fallback set and the applied values leave a different mark) and a
// MyFirebase wired to it, with the key names the game's boot scene uses. The sandboxed
// server defines every key as true and the call time as 60; a test changes the knobs
// before the launch.

#include <functional>
#include <string>
#include "ads/ads_manager.h"
#include "analytics/my_firebase.h"
#include "platform/engine/device.h"
#include "runtime/sandbox/remote_services.h"
#include "tests/support/engine_fixture.h"

// The remote key name of each switch: the key-name fields and their values.
inline const std::vector<std::pair<std::string, std::string>>& RemoteKeyNames() {
  static const std::vector<std::pair<std::string, std::string>> names = {
      {"adSwitchFirebasestring", "adSwitchFirebase"},
      {"AdMobBannerADSwitchstring", "AdMobBannerADSwitch"},
      {"AdMobMRECADSwitchstring", "AdMobMRECADSwitch"},
      {"AdMobInterstitialADSwitchstring", "AdMobInterstitialADSwitch"},
      {"ADMobAppOpenADSwitchstring", "ADMobAppOpenADSwitch"},
      {"MAXBannerADSwitchstring", "MAXBannerADSwitch"},
      {"MAXMRECADSwitchstring", "MAXMRECADSwitch"},
      {"MAXInterstitialADSwitchstring", "MAXInterstitialADSwitch"},
      {"MAXAppOpenADSwitchstring", "MAXAppOpenADSwitch"},
      {"AdsTimerString", "AdsTimer"},
      {"isOpenWorldString", "isOpenWorld"},
      {"TillCrashString", "TillCrash"},
      {"TimeAttackString", "TimeAttack"},
      {"BombString", "Bomb"},
      {"CallTimeString", "CallTime"},
      {"rejectAdString", "rejectAd"},
      {"acceptAdString", "acceptAd"},
      {"showAppOpenOnMaxInterFallBackString", "showAppOpenOnMaxInterFallBack"},
      {"speedCameraAdString", "speedCameraAd"},
  };
  return names;
}

class RemoteFixture : public EngineFixture {
 public:
  using Setup = std::function<void(RemoteKnobs&, WebKnobs&)>;

  void SetUp() override { Device::Reset(); }
  void TearDown() override {
    EngineFixture::TearDown();
    Device::Reset();
  }

  // A new run of the app on the same data directory; `setup` changes the sandboxes first.
  void Launch(const Setup& setup = {}) {
    engine.reset();
    RegisterAllTypes();
    assets.Write("build.json", R"({"scenes": [{"index": 0, "name": "Boot", "file": "scenes/boot.json"}]})");
    assets.Write("scenes/boot.json", Scene());
    engine = std::make_unique<Engine>(EngineConfig{assets.Str(), data.Str(), 7});
    RemoteKnobs& knobs = RemoteServices::Knobs();
    for (const auto& [field, key] : RemoteKeyNames()) knobs.server[key] = key == "CallTime" ? "60" : "true";
    knobs.latency = 0.2;
    if (setup) setup(knobs, RemoteServices::Web().knobs);
    engine->Launch();
  }

  AdsManager& Ads() { return *AdsManager::Instance; }
  MyFirebase& Remote() { return *MyFirebase::Instance; }

  static std::string Scene() {
    std::string keys;
    for (const auto& [field, key] : RemoteKeyNames()) keys += ", \"" + field + "\": \"" + key + "\"";
    return R"({"objects": [
      {"name": "Ads", "components": [{"type": "AdsManager", "TestAd": false, "Adtimers": true}]},
      {"name": "Firebase", "components": [{"type": "MyFirebase", "adsData": "Ads", "probeUrl": "https://probe.test/",
        "probeConnectTimeout": 1.0, "probeTimeout": 2.0)" + keys + R"(}]}]})";
  }
};
