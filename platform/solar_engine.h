#pragma once
// SolarEngine attribution, as the game calls it for ad revenue: one report per impression.

#include <string>

struct AdImpressionAttributes {
  std::string adNetworkPlatform;   // the network that served the ad
  std::string mediationPlatform;   // "MAX", "Google"
  std::string adNetworkAppID;      // empty when none
  std::string adNetworkADID;       // the ad-unit id
  int adType = 0;                  // rewarded 1, interstitial 3, banner 5, medium rectangle 10, app open 0
  double ecpm = 0;                 // currency per thousand impressions
  std::string currencyType = "USD";
  bool isRenderSuccess = true;
};

class SolarEngine {
 public:
  virtual ~SolarEngine() = default;
  virtual void TrackAdImpression(const AdImpressionAttributes& attributes) = 0;
};
