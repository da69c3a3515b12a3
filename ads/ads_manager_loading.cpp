/*
 * Freezes the game behind a loading panel, shows the requested ad after a delay and then restores
 * clock and sound. LoadingScreenBeforeAd saves the state and starts the wait,
 * PerformAdCallAfterDelay shows the ad named by AdTypeToCall, and RestoreAfterAd ends the
 * sequence. AdYetToDisplayed marks the wait and restorePending_ the closing hold. The timers must
 * run in real time, as the game clock is stopped. The code also handles the no-internet panel and
 * the timed block on app-open ads.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <stdexcept>
#include "ads/ads_manager_internal.h"
#include "ads/editor_logger.h"
#include "core/pref_keys.h"
#include "platform/android.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/device.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/services.h"

using ads_manager_internal::RealTimeDelay;

// ---- loading panel, connection panel, app-open gate ----

void AdsManager::LoadingScreenBeforeAd(float delay) {
  // While a sequence is waiting or closing the clock is already stopped by it: saving
  // again would restore a stopped clock and leave the game frozen.
  bool frozenByUs = AdYetToDisplayed || restorePending_;
  if (!frozenByUs) {
    CurrentTimeScale = Time::timeScale;
    CurrentAudioValue = AudioListener::volume;
  }
  Time::timeScale = 0.0f;
  bool rewardedKind = AdTypeToCall == ADType::Rewarded || AdTypeToCall == ADType::RewardedInterstitial;
  if (!HasInternet()) {
    // Offline, a rewarded request opens the panel each time. Other kinds open it once; later ones
    // close it, which also restarts the clock stopped above.
    if (rewardedKind) return ShowNoInternetPanel();
    if (showedNoInternetOnInterstitial) return HideNoInternetPanel();
    ShowNoInternetPanel();
    showedNoInternetOnInterstitial = true;
    return;
  }
  // Must be read before ShowMediumRect, which sets ShowingMediumRectNow to true.
  if (!frozenByUs) AllowedToShowMediumRectAfterADPanel = ShowingMediumRectNow;
  ShowMediumRect();
  if (LoadingAdPanel) LoadingAdPanel->SetActive(true);
  if (AdStatusText) AdStatusText->text = "Loading AD";
  AdYetToDisplayed = true;
  RealTimeDelay(this, delay, [self = Ref<AdsManager>(this)] {
    if (AdsManager* m = self.Get()) m->PerformAdCallAfterDelay();
  });
}

void AdsManager::PerformAdCallAfterDelay() {
  // Both the panel's timer and a rewarded ad loaded on demand can call this. The first one shows
  // the ad, and the other finds the flag cleared.
  if (!AdYetToDisplayed) return;
  AdYetToDisplayed = false;
  if (AdStatusText) AdStatusText->text = "Back To Game";
  restorePending_ = true;
  RealTimeDelay(this, kClosingHold, [self = Ref<AdsManager>(this)] {
    if (AdsManager* m = self.Get()) m->RestoreAfterAd();
  });
  if (!AllowedToShowMediumRectAfterADPanel) ShowTopBannerWithMediation();
  switch (AdTypeToCall) {
    case ADType::Interstitial: ShowInterstitialWithMediation(); break;
    case ADType::Rewarded: ShowRewardedWithMediation(AdToCall); break;
    case ADType::RewardedInterstitial: ShowAdMobRewardedInterstitial(AdToCall); break;
    case ADType::AdmobInterstitial: ShowAdMobInterstitial(); break;
    case ADType::AdmobInterstitial2: ShowAdMobInterstitial2(); break;
    case ADType::AdmobInterstitial3: ShowAdMobInterstitial3(); break;
    default: return;
  }
  CanShowAppOpenAfterDelay(false);
}

void AdsManager::RestoreAfterAd() {
  // If a new request arrives during the hold, the saved values stay untouched. With a clock of 1
  // saved first, the request sees 0 but keeps 1, and its own restore brings back 1.
  restorePending_ = false;
  if (AdYetToDisplayed) return;  // a newer request froze the game again; its own show restores it
  Time::timeScale = CurrentTimeScale;
  AudioListener::volume = CurrentAudioValue;
  if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
}

void AdsManager::ShowNoInternetPanel() {
  if (NoInternetPanel) NoInternetPanel->SetActive(true);
}

void AdsManager::HideNoInternetPanel() {
  if (NoInternetPanel) NoInternetPanel->SetActive(false);
  // No restore timer runs on the offline path, so without this the game would stay frozen.
  Time::timeScale = 1.0f;
  AudioListener::volume = CurrentAudioValue;
}

void AdsManager::OpenWiFiSettings() {
  try {
    // A missing bridge is thrown so that it is logged like a failed start; either way the panel
    // then closes.
    if (AndroidBridge* android = Services::GetAndroid()) android->StartActivity("android.settings.WIFI_SETTINGS");
    else throw std::runtime_error("no Android bridge");
  } catch (const std::exception& e) {
    EditorLogger::LogError(std::string("Failed to open Wi-Fi settings on Android: ") + e.what());
  }
  HideNoInternetPanel();
}

void AdsManager::InterNet() {
  if (retryRemoteConfiguration) retryRemoteConfiguration();
}

bool AdsManager::HasInternet() const { return Device::internetReachability != NetworkReachability::NotReachable; }

void AdsManager::CanShowAppOpenAfterDelay(bool) {
  AllowedToShowAppOpenAd = false;
  AppOpenCalls += 1;
  RealTimeDelay(this, kAppOpenBlock, [self = Ref<AdsManager>(this)] {
    if (AdsManager* m = self.Get()) m->AllowedToShowAppOpenAdNow();
  });
}

void AdsManager::AllowedToShowAppOpenAdNow() {
  AllowedToShowAppOpenAd = true;
  // Each block has its own timer: two overlapping calls count to 2, and the timers bring it to 1
  // and then 0.
  AppOpenCalls = std::max(0, AppOpenCalls - 1);
}

void AdsManager::StopShowingAppOpenAtInApp() { CanShowAppOpenAfterDelay(false); }
void AdsManager::ForceStopAppOpen() { CanShowAppOpenAfterDelay(false); }

void AdsManager::OnAppOpenCall() {
  HideBannersOnAppOpenAd();
  CanShowAppOpenAfterDelay(false);
}

// Changes the flag alone; AppOpenCalls and timers already running are untouched.
void AdsManager::CanShowAppOpenManually(bool Status) { AllowedToShowAppOpenAd = Status; }

void AdsManager::RemoveADs() {
  PlayerPrefs::SetInt(PrefKeys::RemoveAds, 1);
  HideAllBanners();
}
