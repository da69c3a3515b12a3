#pragma once
// An engine with one scene that holds a configured ad manager (every network and format on,
// Adtimers on, both AdMob banners in use), its panels and a facade; the sandboxes run with
// their built-in defaults unless a test changes the knobs.

#include <string>
#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "platform/engine/time.h"
#include "runtime/sandbox/sandboxes.h"
#include "tests/support/engine_fixture.h"

inline std::string AdsScene(const std::string& extraManagerFields = "") {
  return R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManager", "TestAd": false,
     "UseADMobBanner1": true, "UseADMobBanner2": true,
     "admobBannerAdUnitId1": "b1", "admobBannerAdUnitId2": "b2", "admobMediumRectAdUnitId": "mrec",
     "admobInterstitialAdUnitId": "i1", "admobInterstitialAdUnitId2": "i2", "admobInterstitialAdUnitId3": "",
     "admobRewardedAdUnitId": "rw", "admobRewardedInterstitialAdUnitId": "ri", "admobAppOpenAdUnitId": "ao",
     "Android_Max_ID.bannerAdUnitId": "max-b", "Android_Max_ID.mrecAdUnitId": "max-mrec",
     "Android_Max_ID.InterstitialadUnitId": "max-i", "Android_Max_ID.RewardadUnitId": "max-rw",
     "Android_Max_ID.AppOpenAdUnitId": "max-ao", "MaxSdkKey": "key-1",
     "LoadingAdPanel": "Ads/Loading", "AdStatusText": "Ads/Loading/Status", "NoInternetPanel": "Ads/NoInternet",
     "adSwitchFirebase": true, "AdMobInterstitialADSwitch": true, "MAXInterstitialADSwitch": true,
     "AdMobBannerADSwitch": true, "MAXBannerADSwitch": true, "AdMobMRECADSwitch": true, "MAXMRECADSwitch": true,
     "ADMobAppOpenADSwitch": true, "MAXAppOpenADSwitch": true, "Adtimers": true)" +
         extraManagerFields + R"(}],
   "children": [
     {"name": "Loading", "active": false, "children": [{"name": "Status", "components": [{"type": "Text"}]}]},
     {"name": "NoInternet", "active": false}]},
  {"name": "Facade", "components": [{"type": "KT_AdsController"}]}]})";
}

class AdsFixture : public EngineFixture {
 public:
  // Knob settings ("max.interstitial", "fill=no") applied before the engine launches the scene.
  void StartAds(const std::vector<std::pair<std::string, std::string>>& knobs = {}, const std::string& extraFields = "") {
    RegisterAllTypes();
    assets.Write("build.json", R"({"scenes": [{"index": 0, "name": "Ads", "file": "scenes/ads.json"}]})");
    assets.Write("scenes/ads.json", AdsScene(extraFields));
    engine = std::make_unique<Engine>(EngineConfig{assets.Str(), data.Str(), 7});
    for (const auto& [what, setting] : knobs) Knob(what, setting);
    engine->Launch();
  }
  void Knob(const std::string& what, const std::string& setting) {
    size_t dot = what.find('.');
    Sandboxes::Knobs().Apply(what.substr(0, dot), what.substr(dot + 1), setting);
  }
  AdsManager& Ads() { return *AdsManager::Instance; }
  KT_AdsController& Facade() { return *KT_AdsController::Instance; }
  int Count(const std::string& net, const std::string& format, const std::string& event, size_t from = 0) {
    return Sandboxes::Ledger().Count(net, format, event, from);
  }
  size_t LedgerSize() { return Sandboxes::Ledger().Entries().size(); }
  // Whether the sandbox shows that banner view now (its last visibility change).
  bool Visible(const std::string& net, const std::string& format, const std::string& unit) {
    bool visible = false;
    for (const auto& e : Sandboxes::Ledger().Entries())
      if (e.network == net && e.format == format && e.unit == unit && (e.event == "visible" || e.event == "hidden"))
        visible = e.event == "visible";
    return visible;
  }
  GameObject* Child(const std::string& path) {
    for (const auto& o : engine->Objects())
      if (o && o->name == path.substr(path.rfind('/') + 1)) return o.get();
    return nullptr;
  }
  // Runs until the predicate holds, at most `limit` seconds; true when it held.
  template <class P>
  bool RunUntil(P predicate, double limit = 30.0) {
    for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
      if (predicate()) return true;
      Frames(1);
    }
    return false;
  }
};
