#pragma once
// SolarEngine attribution, as the game calls it: start-up, and one report per ad impression
// for ad revenue.

#include <functional>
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

// Start-up options; every option is off or empty unless set.
struct SolarEngineConfig {
  bool logEnabled = false;          // the SDK's own logging
  bool isDebugModel = false;
  bool isGDPRArea = false;
  bool isCoppaEnabled = false;
  bool isKidsAppEnabled = false;
  bool disableRecordLog = false;
  std::string fbAppID;
  // Both run on the main thread. The attribution data arrives in its text form.
  std::function<void(int code)> initCompletedCallback;
  std::function<void(int errorCode, const std::string& attribution)> attributionCallback;
};

enum class SolarRemoteConfigMergeType { Default = 0, User = 1 };

struct SolarRemoteConfigSettings {
  bool enabled = false;
  SolarRemoteConfigMergeType mergeType = SolarRemoteConfigMergeType::Default;
  std::string customIDProperties;    // empty: none
  std::string customIDEventProperties;
};

class SolarEngine {
 public:
  virtual ~SolarEngine() = default;
  virtual void PreInitSeSDK(const std::string& appKey) = 0;
  virtual void Initialize(const std::string& appKey, const SolarEngineConfig& config,
                          const SolarRemoteConfigSettings& remoteConfig) = 0;
  virtual void TrackAdImpression(const AdImpressionAttributes& attributes) = 0;
};
