#pragma once
// MaxSandbox: the AppLovin MAX service, headless. MAX raises its events from its own
// ticker, outside the game's frame (as the real SDK raises them off the main thread);
// the game is expected to post its handling to the main thread.

#include <map>
#include <string>
#include <vector>
#include "platform/max.h"
#include "runtime/sandbox/ad_knobs.h"
#include "runtime/sandbox/ad_ledger.h"
#include "runtime/sandbox/ad_screen.h"
#include "runtime/sandbox/sandbox_clock.h"

class MaxSandbox : public Max {
 public:
  MaxSandbox(AdKnobs& knobs, AdLedger& ledger, AdScreen& screen);

  void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  bool HasUserConsent() const override { return knobs_.maxUserConsent; }
  void ShowAndroidConsentDialog() override { ++consentDialogs_; }

  void LoadInterstitial(const std::string& unit) override { LoadFullScreen("interstitial", unit); }
  bool IsInterstitialReady(const std::string& unit) const override { return Ready("interstitial", unit); }
  void ShowInterstitial(const std::string& unit, const std::string& placement) override { ShowFullScreen("interstitial", unit, placement); }
  void LoadRewardedAd(const std::string& unit) override { LoadFullScreen("rewarded", unit); }
  bool IsRewardedAdReady(const std::string& unit) const override { return Ready("rewarded", unit); }
  void ShowRewardedAd(const std::string& unit, const std::string& placement) override { ShowFullScreen("rewarded", unit, placement); }
  void LoadAppOpenAd(const std::string& unit) override { LoadFullScreen("appopen", unit); }
  bool IsAppOpenAdReady(const std::string& unit) const override { return Ready("appopen", unit); }
  void ShowAppOpenAd(const std::string& unit, const std::string& placement) override { ShowFullScreen("appopen", unit, placement); }

  void CreateBanner(const std::string& unit, MaxAdViewPosition position) override { CreateView("banner", unit); }
  void SetBannerPlacement(const std::string& unit, const std::string& placement) override { placements_[unit] = placement; }
  void ShowBanner(const std::string& unit) override { SetViewWanted("banner", unit, true); }
  void HideBanner(const std::string& unit) override { SetViewWanted("banner", unit, false); }
  void CreateMRec(const std::string& unit, MaxAdViewPosition position) override { CreateView("mrec", unit); }
  void SetMRecPlacement(const std::string& unit, const std::string& placement) override { placements_[unit] = placement; }
  void ShowMRec(const std::string& unit) override { SetViewWanted("mrec", unit, true); }
  void HideMRec(const std::string& unit) override { SetViewWanted("mrec", unit, false); }

  void Tick(double realDt);

  const std::string& SdkKey() const { return sdkKey_; }
  int ConsentDialogs() const { return consentDialogs_; }
  // The placement name of the last show or view set-up for that unit.
  std::string Placement(const std::string& unit) const;

 private:
  // A banner or MREC view. Views live in views_ from their creation to the end of the
  // sandbox, so a refresh scheduled on the clock names its view by address; the view keeps
  // its texts and the info it reports, written over at each refresh, so that a refresh
  // allocates nothing.
  struct View {
    std::string format, unit;
    MaxAdInfo info;
    bool created = false, loaded = false, wanted = false, visible = false;
  };
  View& ViewOf(const std::string& format, const std::string& unit);
  const MaxAdInfo& FreshInfo(View& v);
  void RefreshView(View& v);
  void UpdateVisibility(View& v);
  MaxAdEvents& EventsOf(const std::string& format);
  static const char* FormatText(const std::string& format);
  MaxAdInfo Info(const std::string& format, const std::string& unit) const;
  void LoadFullScreen(const std::string& format, const std::string& unit);
  bool Ready(const std::string& format, const std::string& unit) const;
  void ShowFullScreen(const std::string& format, const std::string& unit, const std::string& placement);
  void CreateView(const std::string& format, const std::string& unit);
  void SetViewWanted(const std::string& format, const std::string& unit, bool wanted);
  void Record(const std::string& format, const std::string& unit, const std::string& event,
              const std::string& outcome = "", double revenue = 0);
  template <class F>
  void After(double seconds, F&& action) {
    clock_.After(seconds, std::forward<F>(action));
  }

  AdKnobs& knobs_;
  AdLedger& ledger_;
  AdScreen& screen_;
  std::string sdkKey_;
  bool initialized_ = false;
  int consentDialogs_ = 0;
  SandboxClock clock_;
  std::map<std::string, bool> ready_;  // "format|unit" -> an ad is loaded
  std::map<std::string, View, std::less<>> views_;  // "format|unit"
  std::string viewKey_;  // scratch for looking a view up
  std::map<std::string, std::string> placements_;
};
