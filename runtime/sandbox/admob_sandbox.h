#pragma once
// AdMobSandbox: the AdMob service and its consent service, headless. Loads answer after the
// knobs' latency in real time; a full-screen ad takes the shared ad screen (pausing the app)
// for its length; banner views load, refresh and pay on their own. Everything it does goes
// to the ledger.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "platform/admob.h"
#include "runtime/sandbox/ad_knobs.h"
#include "runtime/sandbox/ad_ledger.h"
#include "runtime/sandbox/ad_screen.h"
#include "runtime/sandbox/inplace_action.h"
#include "runtime/sandbox/sandbox_clock.h"

class AdMobSandbox : public AdMob {
 public:
  AdMobSandbox(AdKnobs& knobs, AdLedger& ledger, AdScreen& screen);
  ~AdMobSandbox() override;

  void Initialize(std::function<void()> onComplete) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override { mainThread_ = onMainThread; }
  void Load(AdMobFormat format, const std::string& adUnitId, AdRequest request, LoadCallback onLoaded) override;
  std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  ConsentInformation& Consent() override;

  void Tick(double realDt);

  // For the sandbox's own ads and views. An event raised on the main thread waits in a slot
  // of posted_ until then, so that posting it allocates nothing once the slots have grown to
  // the most events waiting at once.
  template <class F>
  void Deliver(F&& event) {
    if (mainThread_) Post(InplaceAction(std::forward<F>(event)));
    else event();
  }
  void Record(const std::string& format, const std::string& unit, const std::string& event,
              const std::string& outcome = "", double revenue = 0);
  template <class F>
  void After(double seconds, F&& action) {
    clock_.After(seconds, std::forward<F>(action));
  }
  AdKnobs& Knobs() { return knobs_; }
  AdScreen& Screen() { return screen_; }
  bool Initialized() const { return initialized_; }
  int InitializeCalls() const { return initializeCalls_; }
  bool EventsOnMainThread() const { return mainThread_; }
  int ConsentFormsShown() const { return consentFormsShown_; }
  void CountConsentForm() { ++consentFormsShown_; }

  static const char* FormatName(AdMobFormat f);
  // How a load with these settings for this unit fails, or nullopt when it delivers an ad.
  static std::optional<AdError> LoadError(const AdBehaviour& b, const std::string& adUnitId);
  static constexpr int kInvalidRequest = 1;  // the network's code for a malformed request
  static constexpr int kNoFill = 3;

 private:
  void Post(InplaceAction event);
  void RunPosted(uint32_t slot);

  AdKnobs& knobs_;
  AdLedger& ledger_;
  AdScreen& screen_;
  bool mainThread_ = false;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  int consentFormsShown_ = 0;
  SandboxClock clock_;
  std::unique_ptr<ConsentInformation> consent_;
  std::vector<InplaceAction> posted_;  // events waiting for the main thread; empty slots are free
  std::vector<uint32_t> freeSlots_;
};
