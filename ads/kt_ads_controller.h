#pragma once
// KT_AdsController: the per-scene ad facade that game screens call in their own words. It
// finds the long-lived AdsManager when created and forwards each request to it; without one
// every request is dropped, except that RemoveAllAds still stores "RemoveAds".

#include "ads/ads_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class KT_AdsController : public Component {
 public:
  static inline Ref<KT_AdsController> Instance;  // the facade of the current scene

  Ref<::AdsManager> AdsManager;
  bool BigBannerShowing = false;

  void Awake() override;

  void PlayIntAd();
  // A rewarded ad that grants nothing, falling back to an interstitial.
  void PlayRewAd();
  void ShowBigBannerAd();
  void HideBigBannerAd();
  void RemoveAllAds();

  static void describe(TypeBuilder<KT_AdsController>& t);
};
