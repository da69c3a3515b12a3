#pragma once
// The rewards panels' ad calls, through the scene's ad facade; each is skipped when the
// scene has none.

#include <functional>
#include "ads/kt_ads_controller.h"
#include "rewards/reward_once.h"

namespace reward_ads {
inline void ShowBigBanner() {
  if (KT_AdsController::Instance) KT_AdsController::Instance->ShowBigBannerAd();
}
inline void HideBigBanner() {
  if (KT_AdsController::Instance) KT_AdsController::Instance->HideBigBannerAd();
}
// A rewarded ad without the interstitial fallback; `onReward` pays at most once.
inline void Rewarded(std::function<void()> onReward) {
  KT_AdsController* facade = KT_AdsController::Instance.Get();
  if (facade && facade->AdsManager) facade->AdsManager->ShowRewardedWithLoading(PayOnce(std::move(onReward)), false);
}
}  // namespace reward_ads
