/*
 * Loads, shows and replaces the full-screen ads of AdMob and MAX: interstitial, rewarded, rewarded
 * interstitial and app-open. An AdMob ad is loaded into a member slot, shown from it, and dropped
 * on close or failure, usually with a new request. MAX keeps its own ads, so that half registers
 * listeners once and then loads and shows by unit id. Both halves share fullScreenUp_, the
 * app-open gate closed by CanShowAppOpenAfterDelay, and the banner layout that app-open ads hide
 * and bring back. Listeners are added before the first load so that no event is missed.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include "ads/ads_manager_internal.h"
#include "ads/editor_logger.h"
#include "platform/engine/debug.h"

using ads_manager_internal::Admob;
using ads_manager_internal::MaxSdk;
using ads_manager_internal::Once;
using ads_manager_internal::RealTimeDelay;

// ---- AdMob full-screen ads ----

void AdsManager::RequestAdMobFullScreen(AdMobFormat format, const std::string& unit,
                                        std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot, void (AdsManager::*request)()) {
  // The slot and request are member pointers, so one load path serves each format and can later
  // repeat exactly the request that filled the slot. Without an AdMob service nothing is
  // requested.
  AdMob* admob = Admob();
  if (!admob) return;
  admob->Load(format, unit, AdRequest{},
              [self = Ref<AdsManager>(this), format, slot, request](std::shared_ptr<AdMobFullScreenAd> ad,
                                                                    std::optional<AdError> error) {
                // The load may finish after the manager is gone; the result is then discarded.
                AdsManager* m = self.Get();
                if (!m) return;
                // An error with code 0 is no failure, but without an ad there is nothing to hold.
                bool failed = (error && error->code != 0) || !ad;
                if (failed) {
                  std::string message = error ? error->message : "no ad delivered";
                  switch (format) {
                    case AdMobFormat::Interstitial: EditorLogger::Log("AdMob Interstitial Failed to Load: " + message); break;
                    case AdMobFormat::Rewarded: EditorLogger::Log("AdMob Rewarded Failed to Load: " + message); break;
                    case AdMobFormat::RewardedInterstitial:
                      EditorLogger::Log("AdMob Rewarded Interstitial Failed to Load: " + message);
                      break;
                    case AdMobFormat::AppOpen:
                      EditorLogger::Log("AdMob App Open Ad Failed to Load: " + message + " (Code: " +
                                        std::to_string(error ? error->code : 0) + ")");
                      break;
                  }
                  // A failed load is only logged: the slot keeps what it held and no retry is
                  // scheduled here.
                  return;
                }
                // The last argument decides about reloading after the ad is dropped. Interstitials
                // pass null and always reload, while the rewarded kinds name the flag that is
                // asked at that time. App-open ads take their own path because their events also
                // move banners and the gate.
                switch (format) {
                  case AdMobFormat::Interstitial: m->HoldAdMobFullScreen(ad, slot, request, nullptr); break;
                  case AdMobFormat::Rewarded: m->HoldAdMobFullScreen(ad, slot, request, &AdsManager::UsePreLoadRewarded); break;
                  case AdMobFormat::RewardedInterstitial:
                    m->HoldAdMobFullScreen(ad, slot, request, &AdsManager::UsePreLoadRewardedInterstitial);
                    break;
                  case AdMobFormat::AppOpen: m->OnAdMobAppOpenLoaded(ad); break;
                }
              });
}

void AdsManager::RequestAdMobInterstitial() {
  RequestAdMobFullScreen(AdMobFormat::Interstitial, admobInterstitialAdUnitId, &AdsManager::admobInterstitial,
                         &AdsManager::RequestAdMobInterstitial);
}
void AdsManager::RequestAdMobInterstitial2() {
  RequestAdMobFullScreen(AdMobFormat::Interstitial, admobInterstitialAdUnitId2, &AdsManager::admobInterstitial2,
                         &AdsManager::RequestAdMobInterstitial2);
}
void AdsManager::RequestAdMobInterstitial3() {
  RequestAdMobFullScreen(AdMobFormat::Interstitial, admobInterstitialAdUnitId3, &AdsManager::admobInterstitial3,
                         &AdsManager::RequestAdMobInterstitial3);
}
void AdsManager::RequestAdMobRewarded() {
  RequestAdMobFullScreen(AdMobFormat::Rewarded, admobRewardedAdUnitId, &AdsManager::admobRewardedAd,
                         &AdsManager::RequestAdMobRewarded);
}
void AdsManager::RequestAdMobRewardedInterstitial() {
  RequestAdMobFullScreen(AdMobFormat::RewardedInterstitial, admobRewardedInterstitialAdUnitId,
                         &AdsManager::admobRewardedInterstitialAd, &AdsManager::RequestAdMobRewardedInterstitial);
}
void AdsManager::RequestAdMobAppOpenAd() {
  RequestAdMobFullScreen(AdMobFormat::AppOpen, admobAppOpenAdUnitId, &AdsManager::admobAppOpenAd,
                         &AdsManager::RequestAdMobAppOpenAd);
}

void AdsManager::HoldAdMobFullScreen(std::shared_ptr<AdMobFullScreenAd> ad, std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot,
                                     void (AdsManager::*request)(), bool AdsManager::*preload) {
  // Stored before the delayed show is scheduled, since that show takes the ad from this slot.
  this->*slot = ad;
  // Loaded on demand while the loading panel waits: the show runs once the ad is here.
  if (preload && !(this->*preload) && AdYetToDisplayed)
    RealTimeDelay(this, kRewardedDelay, [self = Ref<AdsManager>(this)] {
      if (AdsManager* m = self.Get()) m->PerformAdCallAfterDelay();
    });
  // Weak, because the listeners below belong to the ad itself and a strong pointer would make it
  // own itself.
  std::weak_ptr<AdMobFullScreenAd> weak = ad;
  auto drop = [self = Ref<AdsManager>(this), slot, request, preload, weak] {
    AdsManager* m = self.Get();
    auto held = weak.lock();
    if (!m || !held || m->*slot != held) return;  // a repeated event for an ad already replaced
    held->Destroy();
    // Emptied before the new request, so that an ad delivered during the request call would not be
    // wiped out afterwards. It also makes a second close event fail the check above.
    m->*slot = nullptr;
    m->fullScreenUp_ = false;
    // The flag is read at close time, so a change since the load counts.
    if (!preload || m->*preload) (m->*request)();
  };
  // Close and failure share one handler, so if both arrive for the same ad the second finds the
  // slot changed and requests nothing more.
  ad->OnAdFullScreenContentClosed.Add(drop);
  // A shown-and-failed ad cannot be shown again: it is dropped as if closed.
  ad->OnAdFullScreenContentFailed.Add([drop](AdError) { drop(); });
}

void AdsManager::OnAdMobAppOpenLoaded(std::shared_ptr<AdMobFullScreenAd> ad) {
  // Each arriving app-open ad restarts the block on showing one, so a fresh load does not lead
  // straight to a show.
  CanShowAppOpenAfterDelay(false);
  admobAppOpenAd = ad;
  std::weak_ptr<AdMobFullScreenAd> weak = ad;
  Ref<AdsManager> self(this);
  ad->OnAdFullScreenContentClosed.Add([self, weak] {
    AdsManager* m = self.Get();
    if (!m) return;
    if (auto held = weak.lock(); !held || m->admobAppOpenAd != held) return;  // repeated close
    // The slot is emptied before the request below, which may fill it again.
    m->admobAppOpenAd = nullptr;
    m->fullScreenUp_ = false;
    m->appOpenHidBanners_ = false;
    m->RequestAdMobAppOpenAd();
    m->ShowBannersAfterAppOpenAd();
    m->ShowTopBannerWithMediation();
    m->CanShowAppOpenAfterDelay(false);
  });
  ad->OnAdFullScreenContentFailed.Add([self, weak](AdError error) {
    EditorLogger::Log("AdMob App Open Ad Failed to Show: " + error.message + " (Code: " + std::to_string(error.code) + ")");
    AdsManager* m = self.Get();
    if (!m) return;
    m->fullScreenUp_ = false;
    m->appOpenHidBanners_ = false;
    // A failed ad cannot be shown again; without a new one no app-open ad would show this run.
    if (auto held = weak.lock(); held && m->admobAppOpenAd == held) {
      m->admobAppOpenAd = nullptr;
      m->RequestAdMobAppOpenAd();
    }
  });
  ad->OnAdImpressionRecorded.Add([self] {
    if (AdsManager* m = self.Get()) {
      // ShowAdMobAppOpen has normally hidden the banners already. Hiding twice would lose them:
      // with banner 1 visible the first call sets ShowBanner1AfterAppOpen to true, and a second
      // finds it hidden and resets the flag to false, so the close would bring nothing back.
      if (!m->appOpenHidBanners_) m->HideBannersOnAppOpenAd();
      m->CanShowAppOpenAfterDelay(false);
    }
  });
}

void AdsManager::ShowHeldAdMobInterstitial(std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot) {
  if (!(this->*slot)) return;
  // Set before Show so that a failure reported during the call can still clear it.
  fullScreenUp_ = true;
  (this->*slot)->Show();
}

void AdsManager::ShowAdMobInterstitial() { ShowHeldAdMobInterstitial(&AdsManager::admobInterstitial); }
void AdsManager::ShowAdMobInterstitial2() { ShowHeldAdMobInterstitial(&AdsManager::admobInterstitial2); }
void AdsManager::ShowAdMobInterstitial3() { ShowHeldAdMobInterstitial(&AdsManager::admobInterstitial3); }

void AdsManager::ShowADMobRewarded(Callback onRewarded) {
  if (admobRewardedAd) {
    fullScreenUp_ = true;
    // Once guards against a reward reported twice. It returns null for an empty callback, hence
    // the test inside the lambda.
    Callback reward = Once(std::move(onRewarded));
    admobRewardedAd->Show([reward](AdReward) {
      if (reward) reward();
    });
  }
  // Drops the stored callback so that it cannot be used for a later request; the one passed in
  // lives on in the wrapper.
  AdToCall = nullptr;
}

void AdsManager::ShowAdMobRewardedInterstitial(Callback onReward) {
  Callback reward = Once(std::move(onReward));
  if (admobRewardedInterstitialAd) {
    fullScreenUp_ = true;
    admobRewardedInterstitialAd->Show([reward](AdReward) {
      if (reward) reward();
    });
  } else if (reward) {
    // With no ad held the reward is given at once, unlike ShowADMobRewarded, which then leaves its
    // callback unused.
    reward();
  }
  CanShowAppOpenAfterDelay(false);
  AdToCall = nullptr;
}

void AdsManager::ShowAdMobAppOpen() {
  // canshowadmobappopenafterinter lets the app-open ad that follows a MAX interstitial pass even
  // while the gate is closed.
  if (!canshowadmobappopenafterinter && !AppOpenGateOpen()) return;
  // A player who removed ads has removed app-open ads too.
  if (RemoveAdsSet()) return;
  if (admobAppOpenAd) {
    // The banners are recorded and hidden before the ad appears, and the flag below tells the
    // impression handler not to repeat it.
    HideBannersOnAppOpenAd();
    appOpenHidBanners_ = true;
    fullScreenUp_ = true;
    admobAppOpenAd->Show();
    CanShowAppOpenAfterDelay(false);
  } else {
    // With nothing to show, an ad is only requested; it is not shown on arrival but waits for a
    // later call.
    RequestAdMobAppOpenAd();
  }
}

void AdsManager::ShowAdMobAppOpenAtStart() {
  if (ShowedAppOpenAtStart) return;
  // Latched before anything else, because InitilializedAppOpenAD adds listeners on each call and a
  // second run would handle each event twice.
  ShowedAppOpenAtStart = true;
  ShowAdMobAppOpen();
  InitilializedAppOpenAD();
  LoadMaxAppOpen();
}

// ---- MAX full-screen ads ----

void AdsManager::ListenMaxLoadRetry(MaxAdEvents& e, int AdsManager::*failures, const char* loadOperation,
                                    void (AdsManager::*load)()) {
  // A successful load ends the run of failures, so the next failure waits the shortest time again.
  Listen(e.OnAdLoadedEvent, [failures](AdsManager& m, const std::string&, const MaxAdInfo&) { m.*failures = 0; });
  // Each consecutive failure doubles the wait before the next load, up to 64 s.
  Listen(e.OnAdLoadFailedEvent, [failures, loadOperation](AdsManager& m, const std::string&, const MaxErrorInfo&) {
    m.*failures += 1;
    // Counted before use: the first failure waits 2 s, the second 4 s, the third 8 s, and from the
    // sixth on 64 s. The load is started by name, so loadOperation must name the same method as
    // load.
    m.Invoke(loadOperation, std::pow(2.0f, static_cast<float>(std::min(6, m.*failures))));
  });
  // An ad that loaded but could not be displayed is no load failure: the next load starts at once
  // and the counter is left alone.
  Listen(e.OnAdDisplayFailedEvent, [load](AdsManager& m, const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
    m.fullScreenUp_ = false;
    (m.*load)();
  });
}

void AdsManager::ListenMaxRevenue(Event<const std::string&, const MaxAdInfo&>& paid,
                                  void (AdsManager::*solarReport)(const std::string&, const MaxAdInfo&),
                                  bool onlyWithBannerData) {
  // OnAdRevenuePaidEvent runs for each payment; only the solarReport call depends on the banner
  // switch.
  Listen(paid, [solarReport, onlyWithBannerData](AdsManager& m, const std::string& unit, const MaxAdInfo& info) {
    m.OnAdRevenuePaidEvent(unit, info);
    // ShowBannerDataSolar is read when the revenue arrives, not when the listener is added.
    if (!onlyWithBannerData || m.ShowBannerDataSolar) (m.*solarReport)(unit, info);
  });
}

void AdsManager::InitializeMaxInterstitialAds() {
  Max* max = MaxSdk();
  if (!max) return;
  MaxAdEvents& e = max->Interstitial;
  ListenMaxLoadRetry(e, &AdsManager::retryAttempt, "LoadMaxInterstitial", &AdsManager::LoadMaxInterstitial);
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, const std::string&, const MaxAdInfo&) {
    Debug::Log("MAX Interstitial Closed");
    if (m.showAppOpenOnMaxInterFallBack) {
      Debug::Log("Bool true \xE2\x86\x92 Showing AdMob AppOpen");
      // The call must come before the flag is cleared, as ShowAdMobAppOpen reads it to get past a
      // closed gate.
      m.ShowAdMobAppOpen();
      m.canshowadmobappopenafterinter = false;
    }
    m.LoadMaxInterstitial();
  });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::onInterstitialRevenuePaidEventSolarSDK, false);
  LoadMaxInterstitial();
}

void AdsManager::LoadMaxInterstitial() {
  if (Max* max = MaxSdk()) max->LoadInterstitial(maxID.InterstitialadUnitId);
}

void AdsManager::ShowMaxInterstitial() {
  // Set at show time and used up by the hidden handler above, so the exception to the gate covers
  // the close of this interstitial.
  if (showAppOpenOnMaxInterFallBack) canshowadmobappopenafterinter = true;
  if (Max* max = MaxSdk()) {
    fullScreenUp_ = true;
    max->ShowInterstitial(maxID.InterstitialadUnitId, kPlacement);
  }
}

void AdsManager::InitializeMaxRewardedAds() {
  Max* max = MaxSdk();
  if (!max) return;
  MaxAdEvents& e = max->Rewarded;
  ListenMaxLoadRetry(e, &AdsManager::Reward_retryAttempt, "LoadMaxRewardedAd", &AdsManager::LoadMaxRewardedAd);
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, const std::string&, const MaxAdInfo&) { m.LoadMaxRewardedAd(); });
  Listen(e.OnAdReceivedRewardEvent, [](AdsManager&, const std::string&, const MaxReward&, const MaxAdInfo&) {
    // Taken out and cleared before it runs. If the reward itself starts another rewarded ad,
    // ShowMaxRewardedAd stores a new callback, which clearing afterwards would erase.
    Callback reward = std::move(NotifyReward);
    NotifyReward = nullptr;
    if (reward) reward();
  });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::OnRewardedAdRevenuePaidEventSolarSDK, false);
  LoadMaxRewardedAd();
}

void AdsManager::LoadMaxRewardedAd() {
  if (Max* max = MaxSdk()) max->LoadRewardedAd(maxID.RewardadUnitId);
}

void AdsManager::ShowMaxRewardedAd(Callback _delegate) {
  // There is one static NotifyReward, so a new show replaces any callback that has not been paid
  // out yet.
  NotifyReward = Once(std::move(_delegate));
  if (Max* max = MaxSdk()) {
    fullScreenUp_ = true;
    max->ShowRewardedAd(maxID.RewardadUnitId, kPlacement);
  }
}

void AdsManager::InitilializedAppOpenAD() {
  Max* max = MaxSdk();
  if (!max) return;
  MaxAdEvents& e = max->AppOpen;
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, const std::string&, const MaxAdInfo&) {
    if (AdsManager* instance = Instance.Get()) instance->ShowAdmobTopBanners();
    m.LoadMaxAppOpen();
  });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::OnAppOpenRevenuePaidEventSolarSDK, false);
  // Banners are hidden only when the ad is really on screen, so the record of what was visible is
  // taken at that moment.
  Listen(e.OnAdDisplayedEvent, [](AdsManager& m, const std::string&, const MaxAdInfo&) {
    m.HideBannersOnAppOpenAd();
    m.CanShowAppOpenAfterDelay(false);
  });
  Listen(e.OnAdDisplayFailedEvent, [](AdsManager& m, const std::string&, const MaxErrorInfo&, const MaxAdInfo&) { m.fullScreenUp_ = false; });
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, const std::string&, const MaxAdInfo&) {
    m.ShowTopBannerWithMediation();
    m.CanShowAppOpenAfterDelay(false);
  });
  showAppOpen_IfReady();
}

// Does not ask the app-open gate, unlike ShowMaxAppOpen. An ad that is not ready is loaded for a
// later show.
void AdsManager::showAppOpen_IfReady() {
  if (RemoveAdsSet()) return;
  Max* max = MaxSdk();
  if (!max) return;
  if (max->IsAppOpenAdReady(maxID.AppOpenAdUnitId)) {
    HideMaxBanner();
    fullScreenUp_ = true;
    max->ShowAppOpenAd(maxID.AppOpenAdUnitId);
  } else {
    LoadMaxAppOpen();
  }
}

void AdsManager::ShowMaxAppOpen() {
  if (!AppOpenGateOpen()) return;
  // Closing the gate before the show keeps a second call from passing the check above while the ad
  // is coming up.
  CanShowAppOpenAfterDelay(false);
  if (Max* max = MaxSdk()) {
    fullScreenUp_ = true;
    max->ShowAppOpenAd(maxID.AppOpenAdUnitId);
  }
}

void AdsManager::LoadMaxAppOpen() {
  if (Max* max = MaxSdk()) max->LoadAppOpenAd(maxID.AppOpenAdUnitId);
}
