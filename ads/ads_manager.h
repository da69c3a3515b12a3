#pragma once
// AdsManager: the one component through which the game shows advertising, over AdMob (with
// its consent service) and AppLovin MAX. It chooses the network at show time, covers each
// full-screen request with a loading panel that freezes the game, handles a missing
// connection, keeps app-open ads away from other ads, owns both banner surfaces and
// reports ad revenue. The first instance survives scene loads; later copies remove
// themselves.
//
// The loading sequence has two states: idle (AdYetToDisplayed false) and waiting (true:
// panel up, clock stopped). A later request while waiting records its own kind and
// callback but keeps the clock speed and volume saved before the first one; the first
// delayed show to run serves the latest kind and the other finds nothing to do. The clock
// comes back 0.3 s of real time after the delayed show, unless a new request is waiting.
//
// The app-open gate is open when AllowedToShowAppOpenAd is true and AppOpenCalls is 0;
// every block closes it for 5 s of real time from its own start.

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ads/ad_type.h"
#include "ads/ad_unit_id.h"
#include "ads/banner_type.h"
#include "ads/listener_relay.h"
#include "platform/admob.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"
#include "platform/firebase.h"
#include "platform/max.h"
#include "platform/solar_engine.h"

class AdsManager : public Component {
 public:
  using Callback = std::function<void()>;

  static inline Ref<AdsManager> Instance;
  // Restarts the remote configuration's chain when it has not reached the internet yet. The
  // remote configuration sets it when it starts (it sits above ads/: it writes this
  // manager's switches), so the ad manager asks for the retry without knowing its type.
  static inline void (*retryRemoteConfiguration)() = nullptr;

  static constexpr const char* TEST_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* TEST_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* TEST_REWARDED_ID = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* TEST_REWARDED_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/5354046379";
  static constexpr const char* TEST_APP_OPEN_ID = "ca-app-pub-3940256099942544/9257395921";
  // U+FFFD "placement" U+FFFD: the placement name of MAX shows and views.
  static constexpr const char* kPlacement = "\xEF\xBF\xBDplacement\xEF\xBF\xBD";
  static constexpr float kInterstitialDelay = 0.5f;  // real seconds behind the loading panel
  static constexpr float kRewardedDelay = 1.0f;
  static constexpr float kClosingHold = 0.3f;        // real seconds of "Back To Game"
  static constexpr float kAppOpenBlock = 5.0f;       // real seconds

  // Configuration, set in the scene.
  bool TestAd = true;
  bool UseADMobBanner1 = false;
  bool UseADMobBanner2 = false;
  std::string admobBannerAdUnitId1;
  std::string admobBannerAdUnitId2;
  BannerType banner1Type = BannerType::Simple;
  BannerType banner2Type = BannerType::Simple;
  AdPosition banner1Position = AdPosition::TopLeft;
  AdPosition banner2Position = AdPosition::TopRight;
  std::string admobMediumRectAdUnitId;
  AdPosition mediumRectPosition = AdPosition::BottomLeft;
  std::string admobInterstitialAdUnitId;
  std::string admobInterstitialAdUnitId2;  // empty: the unit is not used
  std::string admobInterstitialAdUnitId3;  // empty: the unit is not used
  bool UsePreLoadRewarded = false;
  std::string admobRewardedAdUnitId;
  bool UsePreLoadRewardedInterstitial = false;
  std::string admobRewardedInterstitialAdUnitId;
  std::string admobAppOpenAdUnitId;
  AdUnitId Android_Max_ID;
  MaxAdViewPosition bannerPosition = MaxAdViewPosition::TopLeft;
  MaxAdViewPosition MediumRectanglePosition = MaxAdViewPosition::TopLeft;
  bool ShowBannerDataSolar = false;
  Ref<GameObject> LoadingAdPanel;
  Ref<Text> AdStatusText;
  Ref<GameObject> NoInternetPanel;
  Ref<GameObject> IOS_InternetConnection;
  Ref<GameObject> Android_InternetConnection;
  std::string MaxSdkKey;  // the MAX SDK key of the app

  // Remote switches: scene values until the remote configuration overwrites them.
  bool adSwitchFirebase = false;
  bool AdMobInterstitialADSwitch = false;
  bool MAXInterstitialADSwitch = false;
  bool AdMobBannerADSwitch = false;
  bool MAXBannerADSwitch = false;
  bool AdMobMRECADSwitch = false;
  bool MAXMRECADSwitch = false;
  bool ADMobAppOpenADSwitch = false;
  bool MAXAppOpenADSwitch = false;
  bool Adtimers = false;
  bool showAppOpenOnMaxInterFallBack = false;
  bool isOpenWorldBool = false;
  bool TillCrashBool = false;
  bool TimeAttackBool = false;
  bool BombBool = false;
  bool acceptAdBool = false;
  bool rejectAdBool = false;

  // Run-time state.
  ADType AdTypeToCall = ADType::Interstitial;
  Callback AdToCall;  // none, or the reward callback of the pending rewarded request
  bool AdYetToDisplayed = false;
  float CurrentTimeScale = 1.0f;
  float CurrentAudioValue = 1.0f;
  float lastAdCallTime = -10.0f;  // game seconds since launch
  float adCooldown = 5.0f;        // game seconds
  bool showedNoInternetOnInterstitial = false;
  bool ShowingMediumRectNow = false;
  bool AllowedToShowMediumRectAfterADPanel = false;
  bool CanShowInterstitialAfterRewardedFallBack = false;
  bool AllowedToShowAppOpenAd = true;
  int AppOpenCalls = 0;
  bool canshowadmobappopenafterinter = false;
  bool UseOnlyADMobAppOpen = false;
  bool ShowedAppOpenAtStart = false;
  static inline Callback NotifyReward;  // reward callback of the MAX rewarded ad being shown
  bool AdShowing = false;  // set when a MAX interstitial or rewarded ad is chosen; never read here
  AdUnitId maxID;          // the MAX ids in use

  // Full-screen ads.
  std::shared_ptr<AdMobFullScreenAd> admobInterstitial, admobInterstitial2, admobInterstitial3;
  std::shared_ptr<AdMobFullScreenAd> admobRewardedAd;
  std::shared_ptr<AdMobFullScreenAd> admobRewardedInterstitialAd;
  std::shared_ptr<AdMobFullScreenAd> admobAppOpenAd;
  int retryAttempt = 0;         // consecutive MAX interstitial load failures
  int Reward_retryAttempt = 0;  // consecutive MAX rewarded load failures

  // Banners and medium rectangles.
  std::shared_ptr<AdMobBannerView> admobBannerView1, admobBannerView2, admobMediumRectBannerView;
  bool isBanner1Created = false;
  bool isBanner2Created = false;
  bool isBanner1Hidden = false;
  bool isBanner2Hidden = false;
  bool isMediumRectCreated = false;
  bool isMediumRectCreating = false;
  bool isMediumRectHidden = false;
  bool HideMediumRectAtAllCost = false;
  bool MaxBannerADLoaded = false;
  bool ShowBanner1AfterAppOpen = false;
  bool ShowBanner2AfterAppOpen = false;
  bool ShowBigBannerAfterAppOpen = false;

  // Impression counters of this run, for development-log texts only.
  int BannerImpCount = 0;
  int MRECImpCount = 0;
  int InterstitialImpCount = 0;
  int RewardedImpCount = 0;
  int AppOpenImpCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // With-loading entries.
  void ShowInterstitialWithLoading();
  void ShowAdmobInterstitialWithLoading();
  void ShowAdmobInterstitial2WithLoading();
  void ShowAdmobInterstitial3WithLoading();
  // `onReward` runs at most once, on the main thread, after an earned reward or the fallback.
  void ShowRewardedWithLoading(Callback onReward, bool CanShowInterstitialOnFallBack);
  void ShowRewardedADMobWithLoading(Callback onReward);
  void ShowAdRewardedInterstitialWithLoading(Callback onReward);
  // For scene controls and scenarios, which cannot pass a callback: the reward counts in
  // BindingRewards.
  void ShowRewardedWithLoadingBinding(bool CanShowInterstitialOnFallBack);
  static inline int BindingRewards = 0;

  // Network choice.
  void ShowInterstitialWithMediation();
  void ShowRewardedWithMediation(Callback onReward);
  void ShowAppOpenWithMediation();

  // Loading panel, connection panel, app-open gate.
  void LoadingScreenBeforeAd(float delay);
  void PerformAdCallAfterDelay();
  void ShowNoInternetPanel();
  void HideNoInternetPanel();
  void OpenWiFiSettings();
  void InterNet();
  bool HasInternet() const;
  void CanShowAppOpenAfterDelay(bool checkFromFirebase);
  void AllowedToShowAppOpenAdNow();
  void StopShowingAppOpenAtInApp();
  void ForceStopAppOpen();
  void OnAppOpenCall();
  void CanShowAppOpenManually(bool Status);
  bool AppOpenGateOpen() const { return AllowedToShowAppOpenAd && AppOpenCalls == 0; }
  void RemoveADs();

  // AdMob full-screen ads.
  void RequestAdMobInterstitial();
  void RequestAdMobInterstitial2();
  void RequestAdMobInterstitial3();
  void RequestAdMobRewarded();
  void RequestAdMobRewardedInterstitial();
  void RequestAdMobAppOpenAd();
  void ShowAdMobInterstitial();
  void ShowAdMobInterstitial2();
  void ShowAdMobInterstitial3();
  void ShowADMobRewarded(Callback onRewarded);
  void ShowAdMobRewardedInterstitial(Callback onReward);
  void ShowAdMobAppOpen();
  void ShowAdMobAppOpenAtStart();

  // MAX full-screen ads.
  void InitializeMaxInterstitialAds();
  void LoadMaxInterstitial();
  void ShowMaxInterstitial();
  void InitializeMaxRewardedAds();
  void LoadMaxRewardedAd();
  void ShowMaxRewardedAd(Callback _delegate);
  void InitilializedAppOpenAD();
  void LoadMaxAppOpen();
  void ShowMaxAppOpen();
  void showAppOpen_IfReady();

  // Demonstration bindings.
  void WatchReward();
  void ShowRewardedExample();
  void ShowRewardedInterstitialExample();
  void ShowAdMobRewardedWithLoadingExample();
  void ShowAdMobRewardedInterstitialWithLoadingExample();

  // Banner surfaces.
  void ShowTopBannerWithMediation();
  void ShowMediumRect();
  void HideAllBanners();
  void ShowAdmobTopBanners();
  void HideBannersOnAppOpenAd();
  void ShowBannersAfterAppOpenAd();
  void ShowAdMobBanner1();
  void HideAdMobBanner1();
  void ShowAdMobBanner2();
  void HideAdMobBanner2();
  void ShowAdMobMediumRect();
  void HideADMobMediumRect();
  void ShowMaxBanner();
  void HideMaxBanner();
  void ShowMaxMRECBanner();
  void HideMaxMRECBanner();
  void InitializeMaxBannerAds();
  void InitializeMaxMRecAds();
  static AdSize GetAdSizeFromBannerType(BannerType type);

  // Revenue reports.
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& impressionData);
  void onBannerAdRevenuePaidEventSolarSDK(const std::string& adUnitid, const MaxAdInfo& adInfo);
  void onMediumRectangleRevenuePaidEventSolarSDK(const std::string& adUnitid, const MaxAdInfo& adInfo);
  void onInterstitialRevenuePaidEventSolarSDK(const std::string& adUnitid, const MaxAdInfo& adInfo);
  void OnRewardedAdRevenuePaidEventSolarSDK(const std::string& adUnitid, const MaxAdInfo& adInfo);
  void OnAppOpenRevenuePaidEventSolarSDK(const std::string& adUnitid, const MaxAdInfo& adInfo);
  void onAdmobBanner1AdRevenuePaidEventBothFirebaseSolar(AdValue adValue);
  void onAdmobBanner2AdRevenuePaidEventBothFirebaseSolar(AdValue adValue);
  void onAdmobBigBannerAdRevenuePaidEventBothFirebaseSolar(AdValue adValue);
  void admobSolarSDKEvent(const std::string& adUnitid, AdValue adInfo);

  static void describe(TypeBuilder<AdsManager>& t);

 private:
  void RequestConsent();
  void LoadConsentForm();
  void StartMax();
  void OnMaxInitialized();
  void ApplyTestIds();
  void CreateAdMobBanner1();
  void CreateAdMobBanner2();
  void CreateAdMobMediumRect();
  // `request` is the entry that loads `slot` again once its ad is closed or failed.
  void RequestAdMobFullScreen(AdMobFormat format, const std::string& unit, std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot,
                              void (AdsManager::*request)());
  // Holds a loaded interstitial or rewarded-kind ad in `slot`. `preload` null: the ad is
  // always requested again after it goes. Otherwise the ad is requested again only while
  // that flag is on, and an ad loaded with the flag off serves the waiting loading panel.
  void HoldAdMobFullScreen(std::shared_ptr<AdMobFullScreenAd> ad, std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot,
                           void (AdsManager::*request)(), bool AdsManager::*preload);
  void OnAdMobAppOpenLoaded(std::shared_ptr<AdMobFullScreenAd> ad);
  void ShowHeldAdMobInterstitial(std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot);
  // Counts the impression in `counter`, logs `text` with the count and reports it to Solar Engine.
  void SolarReport(int& counter, const char* text, const std::string& network, const char* mediation,
                   const std::string& unit, int adType, double ecpm);
  void SolarMaxReport(const std::string& unit, const MaxAdInfo& info, int adType, int& counter, const char* text);
  // The load, load-failure and display-failure listeners shared by MAX interstitials and
  // rewarded ads: `failures` counts consecutive load failures, `loadOperation` names `load`.
  void ListenMaxLoadRetry(MaxAdEvents& e, int AdsManager::*failures, const char* loadOperation, void (AdsManager::*load)());
  // Reports MAX revenue to analytics, then to Solar Engine (banner views: only with ShowBannerDataSolar).
  void ListenMaxRevenue(Event<const std::string&, const MaxAdInfo&>& paid,
                        void (AdsManager::*solarReport)(const std::string&, const MaxAdInfo&), bool onlyWithBannerData);
  bool RemoveAdsSet() const;
  bool InterstitialRequestAllowed(bool mediated);
  // The with-loading interstitial entries: `type` is served after the loading panel.
  void InterstitialWithLoading(ADType type, bool mediated);
  template <class... A, class F>
  void Listen(Event<A...>& event, F handler);
  void RestoreAfterAd();

  std::vector<std::function<void()>> unsubscribe_;
  std::vector<std::unique_ptr<ListenerRelay>> relays_;  // one per Listen, indexed by its posts
  void RevenueLog(const char* head, const std::string& adUnitId, const std::string& network);
  // Room for the revenue reports' texts, made at start so that no report allocates.
  void ReserveReportRoom();
  std::string solarLine_;                 // SolarReport's log line, reused
  std::string revenueLine_;               // OnAdRevenuePaidEvent's log lines, reused
  std::vector<AnalyticsParameter> revenueParameters_;  // its ad_impression parameters, reused
  AdImpressionAttributes solarReport_;    // SolarReport's report, reused
  bool restorePending_ = false;   // the closing hold is running; the clock is still stopped
  bool fullScreenUp_ = false;     // one of our full-screen ads covers the game
  bool maxStarted_ = false;
  // ShowAdMobAppOpen hid the banners before the show; the impression must not hide them
  // again, which would forget what the close is to restore.
  bool appOpenHidBanners_ = false;
  std::shared_ptr<ConsentForm> consentForm_;
};
