#pragma once
// ADType: what the pending with-loading request of the ad manager will show. No request
// path records AdmobRewarded.

#include <string>
#include <vector>

enum class ADType {
  Interstitial = 0,
  Rewarded = 1,
  RewardedInterstitial = 2,
  AdmobInterstitial = 3,
  AdmobInterstitial2 = 4,
  AdmobInterstitial3 = 5,
  AdmobRewarded = 6,
};

inline const std::vector<std::string>& ADTypeNames() {
  static const std::vector<std::string> n{"Interstitial", "Rewarded", "RewardedInterstitial", "AdmobInterstitial",
                                          "AdmobInterstitial2", "AdmobInterstitial3", "AdmobRewarded"};
  return n;
}
