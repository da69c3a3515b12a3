#pragma once
// The AdMob advertising service and its consent service, as the game calls them. A port
// reimplements these classes over the real SDK; the headless runtime supplies a sandbox.
//
// Threads: load callbacks and ad events are raised on the main thread once
// SetRaiseAdEventsOnMainThread(true) was called; before that they may arrive on any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/engine/event.h"

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner size in density-independent pixels. Adaptive and smart sizes are resolved by the
// service for the current screen; their width and height here are what was asked for.
struct AdSize {
  enum class Kind { Fixed, AnchoredAdaptive, Smart };
  Kind kind = Kind::Fixed;
  int width = 320;
  int height = 50;

  static AdSize Banner() { return {Kind::Fixed, 320, 50}; }
  static AdSize MediumRectangle() { return {Kind::Fixed, 300, 250}; }
  static AdSize SmartBanner() { return {Kind::Smart, -1, -1}; }
  // Full width in the current orientation; the height is the service's choice.
  static AdSize AnchoredAdaptiveFullWidth() { return {Kind::AnchoredAdaptive, -1, 0}; }
};

// An empty request: the game sets no targeting.
struct AdRequest {};

// Code 0 means no error; AdMob reports 3 for no fill.
struct AdError {
  int code = 0;
  std::string message;
  // The SDK's text form of the error object.
  std::string ToString() const;
};

// A paid event: `valueMicros` millionths of `currencyCode`.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdMobFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// A loaded full-screen ad. It can be shown once; its events report what happened.
class AdMobFullScreenAd {
 public:
  virtual ~AdMobFullScreenAd() = default;
  virtual AdMobFormat Format() const = 0;
  virtual const std::string& AdUnitId() const = 0;
  // For rewarded kinds `onEarned` runs when the player earned the reward; others ignore it.
  virtual void Show(std::function<void(AdReward)> onEarned = nullptr) = 0;
  virtual void Destroy() = 0;

  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<AdError> OnAdFullScreenContentFailed;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<AdValue> OnAdPaid;
};

// A banner or medium-rectangle view. Once loaded it is visible unless hidden.
class AdMobBannerView {
 public:
  virtual ~AdMobBannerView() = default;
  virtual const std::string& AdUnitId() const = 0;
  virtual void LoadAd(AdRequest request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  virtual void Destroy() = 0;

  Event<> OnBannerAdLoaded;
  Event<AdError> OnBannerAdLoadFailed;
  Event<AdValue> OnAdPaid;
};

// The consent service that comes with AdMob.
struct ConsentDebugSettings {
  enum class Geography { Disabled, EEA, NotEEA };
  Geography debugGeography = Geography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Code 0 is never reported; an error is present only on failure.
struct FormError {
  int code = 0;
  std::string message;
  std::string ToString() const;
};

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // `onDismissed` gets an error when the form could not be shown.
  virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;
  virtual void Update(ConsentRequestParameters parameters,
                      std::function<void(std::optional<FormError>)> onUpdated) = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  // The callback gets the form, or an error and no form.
  virtual void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) = 0;
};

class AdMob {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AdMobFullScreenAd>, std::optional<AdError>)>;

  virtual ~AdMob() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void Load(AdMobFormat format, const std::string& adUnitId, AdRequest request, LoadCallback onLoaded) = 0;
  virtual std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                            AdPosition position) = 0;
  virtual ConsentInformation& Consent() = 0;
};
