#pragma once
// The AppLovin MAX advertising service, as the game calls it. MAX keeps its ads inside the
// SDK and is asked for readiness by ad-unit id.
//
// Threads: MAX raises its events on a thread of its own choosing; a handler that touches
// scene objects, banners or the clock must post its work to the main thread.

#include <string>
#include "platform/engine/event.h"

enum class MaxAdViewPosition {
  TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};

// What MAX tells about one ad or impression.
struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
  std::string networkName;  // the network that served it, as MAX spells it
  std::string placement;
  double revenue = 0;       // US dollars for this one impression; -1 when unknown
};

struct MaxErrorInfo {
  int code = 0;  // 204 is no fill
  std::string message;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = true;
};

// The events of one ad format; the first argument is the ad-unit id. The arguments are lent
// for the call: a listener that keeps them copies them.
struct MaxAdEvents {
  Event<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
  Event<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
  Event<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
  Event<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
  Event<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
  Event<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
  Event<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
  Event<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;  // rewarded ads only
  Event<const std::string&, const MaxAdInfo&> OnAdExpandedEvent;   // banner views only
  Event<const std::string&, const MaxAdInfo&> OnAdCollapsedEvent;  // banner views only
};

class Max {
 public:
  virtual ~Max() = default;

  Event<MaxSdkConfiguration> OnSdkInitializedEvent;
  MaxAdEvents Interstitial, Rewarded, AppOpen, Banner, MRec;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool HasUserConsent() const = 0;
  // The MAX Android plug-in's own consent dialog.
  virtual void ShowAndroidConsentDialog() = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;

  virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "") = 0;

  // Banner views load and refresh by themselves once created.
  virtual void CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) = 0;
  virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) = 0;
  virtual void SetMRecPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;
};
