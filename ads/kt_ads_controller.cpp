/*
 * Forwards ad requests from scene objects to the one AdsManager found in Awake, and drops them
 * while that handle is empty. The static Instance admits one live facade, and BigBannerShowing
 * records the last big-banner request that reached the manager.
 */
#include "ads/kt_ads_controller.h"

#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/player_prefs.h"

void KT_AdsController::Awake() {
  // A facade whose scene is gone reads as null through its handle.
  if (!Instance) {
    Instance = this;
  } else if (Instance.Get() != this) {
    // Return at once after this: nothing may touch the object once it is destroyed.
    DestroyImmediate(gameObject);
    return;
  }
  // The leading :: names the class, because plain AdsManager here means the member handle. The
  // registered instance is preferred, so the search runs only without one.
  AdsManager = ::AdsManager::Instance ? ::AdsManager::Instance.Get() : FindObjectOfType<::AdsManager>(true);
}

void KT_AdsController::PlayIntAd() {
  if (AdsManager) AdsManager->ShowInterstitialWithLoading();
}

void KT_AdsController::PlayRewAd() {
  if (AdsManager) AdsManager->ShowRewardedWithLoading(nullptr, true);
}

void KT_AdsController::ShowBigBannerAd() {
  if (!AdsManager) return;
  AdsManager->ShowMediumRect();
  BigBannerShowing = true;
  Debug::Log("show");
}

void KT_AdsController::HideBigBannerAd() {
  if (!AdsManager) return;
  AdsManager->ShowTopBannerWithMediation();
  BigBannerShowing = false;
  Debug::Log("hide");
}

void KT_AdsController::RemoveAllAds() {
  PlayerPrefs::SetInt(PrefKeys::RemoveAds, 1);
  PlayerPrefs::Save();
  if (AdsManager) AdsManager->HideAllBanners();
}

void KT_AdsController::describe(TypeBuilder<KT_AdsController>& t) {
  using K = KT_AdsController;
  t.field("AdsManager", &K::AdsManager)
      .field("BigBannerShowing", &K::BigBannerShowing)
      .op("PlayIntAd", &K::PlayIntAd)
      .op("PlayRewAd", &K::PlayRewAd)
      .op("ShowBigBannerAd", &K::ShowBigBannerAd)
      .op("HideBigBannerAd", &K::HideBigBannerAd)
      .op("RemoveAllAds", &K::RemoveAllAds);
}
