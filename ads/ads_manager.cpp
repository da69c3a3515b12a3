/*
 * Starts AdMob and MAX, turns each request for an ad into a choice of network, and registers the
 * manager's fields and operations for the scene. Awake settles which copy lives on, then Start
 * asks for consent, requests the AdMob ads and starts MAX, whose own ads are set up when its
 * initialized event arrives. A with-loading entry records what to show and who to reward, then
 * raises the loading panel; the mediation methods pick a network from what is loaded and which
 * switches are on. The saved remove-ads setting is read afresh at each check, and blocks
 * interstitials and app-open ads but not rewarded ones.
 */
#include "ads/ads_manager.h"

#include "ads/ads_manager_internal.h"
#include "ads/editor_logger.h"
#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"

using ads_manager_internal::Admob;
using ads_manager_internal::MaxSdk;
using ads_manager_internal::Once;

namespace {
const std::vector<std::string>& AdPositionNames() {
  // Built on the first call and kept for the run, so the reference that describe passes on stays
  // valid.
  static const std::vector<std::string> n{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
  return n;
}
// MAX needs its own table: it has nine positions where AdMob has seven, and its words differ, such
// as TopCenter for Top and Centered for Center.
const std::vector<std::string>& MaxPositionNames() {
  static const std::vector<std::string> n{"TopLeft", "TopCenter", "TopRight", "Centered", "CenterLeft",
                                          "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
  return n;
}
}  // namespace

// A missing key reads as 0, so ads stay on until exactly 1 is saved. Nothing is cached, so a
// change to the setting counts from the next check.
bool AdsManager::RemoveAdsSet() const { return PlayerPrefs::GetInt(PrefKeys::RemoveAds, 0) == 1; }

// ---- creation and launch ----

void AdsManager::Awake() {
  // The ids are copied once here. The choices below read maxID, so a later change to
  // Android_Max_ID does not reach them.
  maxID = Android_Max_ID;
  if (!Instance) {
    Instance = this;
    DontDestroyOnLoad(gameObject);
  } else if (Instance.Get() != this) {
    // Removing the copy at once also keeps its Start from running, which would request ads and
    // start MAX a second time.
    DestroyImmediate(gameObject);
  }
}

void AdsManager::OnDestroy() {
  // A removed duplicate must leave here: BindingRewards and NotifyReward are static, so clearing
  // them would wipe the state of the manager that lives on.
  if (Instance.Get() != this) return;
  BindingRewards = 0;
  // Detaches the handlers from events that outlive this object; without it they could still fire
  // for a destroyed manager.
  for (auto& u : unsubscribe_) u();
  unsubscribe_.clear();
  NotifyReward = nullptr;
}

void AdsManager::Start() {
  ReserveReportRoom();
  ShowBanner2AfterAppOpen = true;
  if (IOS_InternetConnection) IOS_InternetConnection->SetActive(false);
  if (Android_InternetConnection) Android_InternetConnection->SetActive(true);
  // Asked before anything else, so that the consent callbacks reach the main thread too.
  if (AdMob* admob = Admob()) admob->SetRaiseAdEventsOnMainThread(true);
  // Only starts the consent exchange. The answer comes through callbacks, and the steps below do
  // not wait for it.
  RequestConsent();
  // Must come before the requests below, which would otherwise go out with the scene's own unit
  // ids.
  if (TestAd) ApplyTestIds();
  if (AdMob* admob = Admob()) admob->Initialize([] {});
  // With the flag off, no rewarded ad is fetched here; the with-loading entries request one when
  // the player asks for it, behind the loading panel.
  if (UsePreLoadRewarded) RequestAdMobRewarded();
  RequestAdMobInterstitial();
  // Units 2 and 3 are asked for whatever their id holds: an empty id is the network's to
  // refuse, and its failure is handled like any other.
  RequestAdMobInterstitial2();
  RequestAdMobInterstitial3();
  if (UsePreLoadRewardedInterstitial) RequestAdMobRewardedInterstitial();
  RequestAdMobAppOpenAd();
  StartMax();
}

// Replaces the AdMob ids alone; the MAX ids in maxID stay as the scene set them. Both banners and
// the medium rectangle share one test unit, as do the three interstitials.
void AdsManager::ApplyTestIds() {
  admobBannerAdUnitId1 = admobBannerAdUnitId2 = admobMediumRectAdUnitId = TEST_BANNER_ID;
  admobInterstitialAdUnitId = admobInterstitialAdUnitId2 = admobInterstitialAdUnitId3 = TEST_INTERSTITIAL_ID;
  admobRewardedAdUnitId = TEST_REWARDED_ID;
  admobRewardedInterstitialAdUnitId = TEST_REWARDED_INTERSTITIAL_ID;
  admobAppOpenAdUnitId = TEST_APP_OPEN_ID;
}

void AdsManager::RequestConsent() {
  AdMob* admob = Admob();
  if (!admob) return;
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.debugGeography = ConsentDebugSettings::Geography::EEA;
  request.consentDebugSettings.testDeviceHashedIds = {""};
  // The callback may arrive after the manager is gone, so it holds a Ref and checks it rather than
  // capturing `this`. The callbacks of the consent form do the same.
  admob->Consent().Update(request, [self = Ref<AdsManager>(this)](std::optional<FormError> error) {
    AdsManager* m = self.Get();
    if (!m) return;
    if (error) {
      Debug::Log(error->ToString());
      Debug::Log(error->ToString() + " " + error->message + " " + std::to_string(error->code));
      return;
    }
    // AdMob is fetched again instead of captured, since this runs later than the request. A form
    // is loaded only when the service has one to offer.
    if (AdMob* a = Admob(); a && a->Consent().IsConsentFormAvailable()) m->LoadConsentForm();
  });
}

// Loads a form and shows it if consent is still required. Closing it without an error calls this
// method again, so the player meets a new form until the status is no longer Required; an error at
// any step ends the chain.
void AdsManager::LoadConsentForm() {
  AdMob* admob = Admob();
  if (!admob) return;
  admob->Consent().LoadForm([self = Ref<AdsManager>(this)](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    AdsManager* m = self.Get();
    if (!m) return;
    if (error || !form) {
      Debug::Log(error ? error->ToString() : "FormError(no form)");
      return;
    }
    // Held in a member so that the form outlives this callback while it is on screen.
    m->consentForm_ = form;
    AdMob* a = Admob();
    // The status is checked after loading, not before, and this is what ends the repetition: once
    // the player has answered, the next form is loaded but not shown.
    if (!a || a->Consent().GetConsentStatus() != ConsentStatus::Required) return;
    form->Show([self](std::optional<FormError> dismissError) {
      AdsManager* mm = self.Get();
      if (!mm || dismissError) return;
      mm->LoadConsentForm();  // repeats only while consent is still required
    });
  });
}

void AdsManager::StartMax() {
  Max* max = MaxSdk();
  // The flag is set only when MAX is present, so a call made without it can be repeated later.
  // Once set, it prevents a second listener, which would set up all the MAX ads twice.
  if (!max || maxStarted_) return;
  maxStarted_ = true;
  // Subscribed before InitializeSdk, so that the event cannot fire with nobody listening.
  Listen(max->OnSdkInitializedEvent, [](AdsManager& m, MaxSdkConfiguration) { m.OnMaxInitialized(); });
  max->SetSdkKey(MaxSdkKey);
  max->InitializeSdk();
  if (!max->HasUserConsent()) max->ShowAndroidConsentDialog();
}

void AdsManager::OnMaxInitialized() {
  // With ads removed, the banner, medium rectangle and interstitial set-up is skipped for the
  // whole run. Rewarded ads are set up either way, because the player chooses to watch them.
  if (!RemoveAdsSet()) {
    InitializeMaxBannerAds();
    InitializeMaxMRecAds();
    InitializeMaxInterstitialAds();
  }
  InitializeMaxRewardedAds();
}

void AdsManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // Coming back from behind one of our own full-screen ads is not a return to the app.
  if (fullScreenUp_) {
    // The flag excuses one return only. It is cleared here so that the next time the player really
    // comes back, an app-open ad can be shown.
    fullScreenUp_ = false;
    return;
  }
  ShowAppOpenWithMediation();
}

// ---- with-loading entries ----

bool AdsManager::InterstitialRequestAllowed(bool mediated) {
  // With the initial lastAdCallTime of -10 and a cooldown of 5, a request at time 0 passes, since
  // 10 is not below 5. After one accepted at 12, a request at 16 is refused and one at 17 passes.
  // Game time stands still while the loading panel stops the clock, so that wait does not count.
  if (Adtimers && Time::time - lastAdCallTime < adCooldown) return false;
  if (PlayerPrefs::GetInt(PrefKeys::RemoveAdsTimer, 0) == 1) return false;
  if (RemoveAdsSet()) return false;
  // Runs before the switches are tested, so the connection is looked at even when the request is
  // then refused for a switch that is off.
  if (mediated) InterNet();
  if (!adSwitchFirebase) return false;
  // A mediated request needs just one network switched on, since ShowInterstitialWithMediation can
  // serve it from either. The direct entries can use AdMob alone.
  return mediated ? (MAXInterstitialADSwitch || AdMobInterstitialADSwitch) : AdMobInterstitialADSwitch;
}

void AdsManager::InterstitialWithLoading(ADType type, bool mediated) {
  // A refused request leaves no trace: the pending kind, the cooldown start and the panel stay as
  // they were. The cooldown therefore counts from the last accepted request, whether or not an ad
  // was then shown.
  if (!InterstitialRequestAllowed(mediated)) return;
  AdTypeToCall = type;
  lastAdCallTime = Time::time;
  LoadingScreenBeforeAd(kInterstitialDelay);
}

void AdsManager::ShowInterstitialWithLoading() { InterstitialWithLoading(ADType::Interstitial, true); }
void AdsManager::ShowAdmobInterstitialWithLoading() { InterstitialWithLoading(ADType::AdmobInterstitial, false); }
void AdsManager::ShowAdmobInterstitial2WithLoading() { InterstitialWithLoading(ADType::AdmobInterstitial2, false); }
void AdsManager::ShowAdmobInterstitial3WithLoading() { InterstitialWithLoading(ADType::AdmobInterstitial3, false); }

// The fallback choice, callback and kind are stored before the panel goes up, because the delayed
// show reads them from the members. A newer request overwrites all three, so the earlier callback
// is dropped.
void AdsManager::ShowRewardedWithLoading(Callback onReward, bool CanShowInterstitialOnFallBack) {
  CanShowInterstitialAfterRewardedFallBack = CanShowInterstitialOnFallBack;
  AdToCall = Once(std::move(onReward));
  AdTypeToCall = ADType::Rewarded;
  Max* max = MaxSdk();
  // When MAX has nothing ready, both networks are asked to load, and the one second behind the
  // panel gives them time to deliver. With preloading on, the AdMob ad was already requested at
  // Start, so it is not asked for again.
  if (!max || !max->IsRewardedAdReady(maxID.RewardadUnitId)) {
    LoadMaxRewardedAd();
    if (!UsePreLoadRewarded) RequestAdMobRewarded();
  }
  LoadingScreenBeforeAd(kRewardedDelay);
}

void AdsManager::ShowRewardedWithLoadingBinding(bool CanShowInterstitialOnFallBack) {
  // The lambda captures nothing and counts in a static, so it remains valid even if the manager is
  // destroyed before the reward comes.
  ShowRewardedWithLoading([] { ++BindingRewards; }, CanShowInterstitialOnFallBack);
}

void AdsManager::ShowRewardedADMobWithLoading(Callback onReward) {
  AdToCall = Once(std::move(onReward));
  AdTypeToCall = ADType::Rewarded;
  // MAX is not asked to load here, unlike in ShowRewardedWithLoading; only AdMob is, and only when
  // it is not preloading.
  if (!UsePreLoadRewarded) RequestAdMobRewarded();
  LoadingScreenBeforeAd(kRewardedDelay);
}

void AdsManager::ShowAdRewardedInterstitialWithLoading(Callback onReward) {
  AdToCall = Once(std::move(onReward));
  AdTypeToCall = ADType::RewardedInterstitial;
  if (!UsePreLoadRewardedInterstitial) RequestAdMobRewardedInterstitial();
  LoadingScreenBeforeAd(kRewardedDelay);
}

// ---- network choice ----

void AdsManager::ShowInterstitialWithMediation() {
  Max* max = MaxSdk();
  // A ready MAX ad is used only if its switch is on; otherwise AdMob takes the turn if its own
  // switch allows. With both off, nothing is shown.
  if (max && max->IsInterstitialReady(maxID.InterstitialadUnitId)) {
    if (MAXInterstitialADSwitch) {
      AdShowing = true;
      ShowMaxInterstitial();
    } else if (AdMobInterstitialADSwitch) {
      ShowAdMobInterstitial();
    }
  } else if (AdMobInterstitialADSwitch) {
    // MAX had nothing ready, so AdMob serves this request while MAX loads for a later one.
    if (MAXInterstitialADSwitch) LoadMaxInterstitial();
    ShowAdMobInterstitial();
  } else if (MAXInterstitialADSwitch) {
    // With AdMob off there is nothing to show now; this call only starts a load for the next
    // request.
    LoadMaxInterstitial();
  }
  // Reached on every path, so the app-open gate closes even when no interstitial appeared.
  CanShowAppOpenAfterDelay(false);
}

// Prefers a ready MAX ad, then a held AdMob ad, then the fallback. If none applies, the callback
// is not run and the player gets no reward. The network switches are not consulted here.
void AdsManager::ShowRewardedWithMediation(Callback onReward) {
  Max* max = MaxSdk();
  if (max && max->IsRewardedAdReady(maxID.RewardadUnitId)) {
    AdShowing = true;
    ShowMaxRewardedAd(onReward);
  } else if (admobRewardedAd) {
    ShowADMobRewarded(onReward);
  } else if (CanShowInterstitialAfterRewardedFallBack) {
    // Cleared before the callback runs, so one request gives at most one fallback, even if the
    // callback asks for another ad. The reward is then given without a rewarded ad having been
    // watched.
    CanShowInterstitialAfterRewardedFallBack = false;
    if (onReward) onReward();
    // A player who removed ads keeps the reward but is shown no interstitial.
    if (!RemoveAdsSet()) ShowInterstitialWithMediation();
  }
  CanShowAppOpenAfterDelay(false);
}

void AdsManager::ShowAppOpenWithMediation() {
  // All four conditions must hold. The gate keeps app-open ads away from others: after an
  // interstitial or rewarded request it stays closed for five real seconds.
  if (RemoveAdsSet() || !adSwitchFirebase || !AppOpenGateOpen() || !HasInternet()) return;
  Max* max = MaxSdk();
  // UseOnlyADMobAppOpen makes this choice pass over MAX even when its ad is ready.
  if (max && max->IsAppOpenAdReady(maxID.AppOpenAdUnitId) && MAXAppOpenADSwitch && !UseOnlyADMobAppOpen) {
    ShowMaxAppOpen();
  } else if (ADMobAppOpenADSwitch) {
    // The preference for AdMob lasts for one turn. If the AdMob switch is off, this line is not
    // reached and the flag keeps MAX out until a later call.
    UseOnlyADMobAppOpen = false;
    ShowAdMobAppOpen();
  }
}

// ---- demonstration bindings ----

void AdsManager::WatchReward() { ShowMaxRewardedAd([] {}); }
// Skips the loading panel, so the network is chosen at once from what is already loaded.
void AdsManager::ShowRewardedExample() { ShowRewardedWithMediation([] { EditorLogger::Log("Example reward granted"); }); }
void AdsManager::ShowRewardedInterstitialExample() {
  ShowAdMobRewardedInterstitial([] { EditorLogger::Log("Example reward granted"); });
}
void AdsManager::ShowAdMobRewardedWithLoadingExample() {
  // Passing false turns the fallback off: with no rewarded ad on either network, the example logs
  // no reward.
  ShowRewardedWithLoading([] { EditorLogger::Log("Example reward granted"); }, false);
}
void AdsManager::ShowAdMobRewardedInterstitialWithLoadingExample() {
  ShowAdRewardedInterstitialWithLoading([] { EditorLogger::Log("Example reward granted"); });
}

// ---- description ----

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
  using A = AdsManager;
  // Operations that take a callback are left out, because a scene control cannot supply one;
  // ShowRewardedWithLoading is therefore bound to the variant that counts in BindingRewards. The
  // dotted Android_Max_ID names reach inside the struct through a second member pointer. The copy
  // in maxID is not listed, so the ids are set through Android_Max_ID, before Awake.
  t.field("TestAd", &A::TestAd)
      .field("UseADMobBanner1", &A::UseADMobBanner1)
      .field("UseADMobBanner2", &A::UseADMobBanner2)
      .field("admobBannerAdUnitId1", &A::admobBannerAdUnitId1)
      .field("admobBannerAdUnitId2", &A::admobBannerAdUnitId2)
      .field("banner1Type", &A::banner1Type, BannerTypeNames())
      .field("banner2Type", &A::banner2Type, BannerTypeNames())
      .field("banner1Position", &A::banner1Position, AdPositionNames())
      .field("banner2Position", &A::banner2Position, AdPositionNames())
      .field("admobMediumRectAdUnitId", &A::admobMediumRectAdUnitId)
      .field("mediumRectPosition", &A::mediumRectPosition, AdPositionNames())
      .field("admobInterstitialAdUnitId", &A::admobInterstitialAdUnitId)
      .field("admobInterstitialAdUnitId2", &A::admobInterstitialAdUnitId2)
      .field("admobInterstitialAdUnitId3", &A::admobInterstitialAdUnitId3)
      .field("UsePreLoadRewarded", &A::UsePreLoadRewarded)
      .field("admobRewardedAdUnitId", &A::admobRewardedAdUnitId)
      .field("UsePreLoadRewardedInterstitial", &A::UsePreLoadRewardedInterstitial)
      .field("admobRewardedInterstitialAdUnitId", &A::admobRewardedInterstitialAdUnitId)
      .field("admobAppOpenAdUnitId", &A::admobAppOpenAdUnitId)
      .field("Android_Max_ID.bannerAdUnitId", &A::Android_Max_ID, &AdUnitId::bannerAdUnitId)
      .field("Android_Max_ID.mrecAdUnitId", &A::Android_Max_ID, &AdUnitId::mrecAdUnitId)
      .field("Android_Max_ID.InterstitialadUnitId", &A::Android_Max_ID, &AdUnitId::InterstitialadUnitId)
      .field("Android_Max_ID.RewardadUnitId", &A::Android_Max_ID, &AdUnitId::RewardadUnitId)
      .field("Android_Max_ID.AppOpenAdUnitId", &A::Android_Max_ID, &AdUnitId::AppOpenAdUnitId)
      .field("bannerPosition", &A::bannerPosition, MaxPositionNames())
      .field("MediumRectanglePosition", &A::MediumRectanglePosition, MaxPositionNames())
      .field("ShowBannerDataSolar", &A::ShowBannerDataSolar)
      .field("LoadingAdPanel", &A::LoadingAdPanel)
      .field("AdStatusText", &A::AdStatusText)
      .field("NoInternetPanel", &A::NoInternetPanel)
      .field("IOS_InternetConnection", &A::IOS_InternetConnection)
      .field("Android_InternetConnection", &A::Android_InternetConnection)
      .field("MaxSdkKey", &A::MaxSdkKey)
      .field("adSwitchFirebase", &A::adSwitchFirebase)
      .field("AdMobInterstitialADSwitch", &A::AdMobInterstitialADSwitch)
      .field("MAXInterstitialADSwitch", &A::MAXInterstitialADSwitch)
      .field("AdMobBannerADSwitch", &A::AdMobBannerADSwitch)
      .field("MAXBannerADSwitch", &A::MAXBannerADSwitch)
      .field("AdMobMRECADSwitch", &A::AdMobMRECADSwitch)
      .field("MAXMRECADSwitch", &A::MAXMRECADSwitch)
      .field("ADMobAppOpenADSwitch", &A::ADMobAppOpenADSwitch)
      .field("MAXAppOpenADSwitch", &A::MAXAppOpenADSwitch)
      .field("Adtimers", &A::Adtimers)
      .field("showAppOpenOnMaxInterFallBack", &A::showAppOpenOnMaxInterFallBack)
      .field("isOpenWorldBool", &A::isOpenWorldBool)
      .field("TillCrashBool", &A::TillCrashBool)
      .field("TimeAttackBool", &A::TimeAttackBool)
      .field("BombBool", &A::BombBool)
      .field("acceptAdBool", &A::acceptAdBool)
      .field("rejectAdBool", &A::rejectAdBool)
      .field("AdTypeToCall", &A::AdTypeToCall, ADTypeNames())
      .field("AdYetToDisplayed", &A::AdYetToDisplayed)
      .field("CurrentTimeScale", &A::CurrentTimeScale)
      .field("CurrentAudioValue", &A::CurrentAudioValue)
      .field("lastAdCallTime", &A::lastAdCallTime)
      .field("adCooldown", &A::adCooldown)
      .field("showedNoInternetOnInterstitial", &A::showedNoInternetOnInterstitial)
      .field("ShowingMediumRectNow", &A::ShowingMediumRectNow)
      .field("AllowedToShowMediumRectAfterADPanel", &A::AllowedToShowMediumRectAfterADPanel)
      .field("CanShowInterstitialAfterRewardedFallBack", &A::CanShowInterstitialAfterRewardedFallBack)
      .field("AllowedToShowAppOpenAd", &A::AllowedToShowAppOpenAd)
      .field("AppOpenCalls", &A::AppOpenCalls)
      .field("canshowadmobappopenafterinter", &A::canshowadmobappopenafterinter)
      .field("UseOnlyADMobAppOpen", &A::UseOnlyADMobAppOpen)
      .field("ShowedAppOpenAtStart", &A::ShowedAppOpenAtStart)
      .field("AdShowing", &A::AdShowing)
      .field("retryAttempt", &A::retryAttempt)
      .field("Reward_retryAttempt", &A::Reward_retryAttempt)
      .field("isBanner1Created", &A::isBanner1Created)
      .field("isBanner2Created", &A::isBanner2Created)
      .field("isBanner1Hidden", &A::isBanner1Hidden)
      .field("isBanner2Hidden", &A::isBanner2Hidden)
      .field("isMediumRectCreated", &A::isMediumRectCreated)
      .field("isMediumRectCreating", &A::isMediumRectCreating)
      .field("isMediumRectHidden", &A::isMediumRectHidden)
      .field("HideMediumRectAtAllCost", &A::HideMediumRectAtAllCost)
      .field("MaxBannerADLoaded", &A::MaxBannerADLoaded)
      .field("ShowBanner1AfterAppOpen", &A::ShowBanner1AfterAppOpen)
      .field("ShowBanner2AfterAppOpen", &A::ShowBanner2AfterAppOpen)
      .field("ShowBigBannerAfterAppOpen", &A::ShowBigBannerAfterAppOpen)
      .field("BannerImpCount", &A::BannerImpCount)
      .field("MRECImpCount", &A::MRECImpCount)
      .field("InterstitialImpCount", &A::InterstitialImpCount)
      .field("RewardedImpCount", &A::RewardedImpCount)
      .field("AppOpenImpCount", &A::AppOpenImpCount)
      .op("ShowInterstitialWithLoading", &A::ShowInterstitialWithLoading)
      .op("ShowAdmobInterstitialWithLoading", &A::ShowAdmobInterstitialWithLoading)
      .op("ShowAdmobInterstitial2WithLoading", &A::ShowAdmobInterstitial2WithLoading)
      .op("ShowAdmobInterstitial3WithLoading", &A::ShowAdmobInterstitial3WithLoading)
      .op("ShowRewardedWithLoading", &A::ShowRewardedWithLoadingBinding)
      .staticField("BindingRewards", &A::BindingRewards)
      .op("ShowInterstitialWithMediation", &A::ShowInterstitialWithMediation)
      .op("ShowAppOpenWithMediation", &A::ShowAppOpenWithMediation)
      .op("PerformAdCallAfterDelay", &A::PerformAdCallAfterDelay)
      .op("ShowNoInternetPanel", &A::ShowNoInternetPanel)
      .op("HideNoInternetPanel", &A::HideNoInternetPanel)
      .op("OpenWiFiSettings", &A::OpenWiFiSettings)
      .op("InterNet", &A::InterNet)
      .op("HasInternet", &A::HasInternet)
      .op("CanShowAppOpenAfterDelay", &A::CanShowAppOpenAfterDelay)
      .op("AllowedToShowAppOpenAdNow", &A::AllowedToShowAppOpenAdNow)
      .op("StopShowingAppOpenAtInApp", &A::StopShowingAppOpenAtInApp)
      .op("ForceStopAppOpen", &A::ForceStopAppOpen)
      .op("OnAppOpenCall", &A::OnAppOpenCall)
      .op("CanShowAppOpenManually", &A::CanShowAppOpenManually)
      .op("RemoveADs", &A::RemoveADs)
      .op("RequestAdMobInterstitial", &A::RequestAdMobInterstitial)
      .op("RequestAdMobInterstitial2", &A::RequestAdMobInterstitial2)
      .op("RequestAdMobInterstitial3", &A::RequestAdMobInterstitial3)
      .op("RequestAdMobRewarded", &A::RequestAdMobRewarded)
      .op("RequestAdMobRewardedInterstitial", &A::RequestAdMobRewardedInterstitial)
      .op("RequestAdMobAppOpenAd", &A::RequestAdMobAppOpenAd)
      .op("ShowAdMobInterstitial", &A::ShowAdMobInterstitial)
      .op("ShowAdMobInterstitial2", &A::ShowAdMobInterstitial2)
      .op("ShowAdMobInterstitial3", &A::ShowAdMobInterstitial3)
      .op("ShowAdMobAppOpen", &A::ShowAdMobAppOpen)
      .op("ShowAdMobAppOpenAtStart", &A::ShowAdMobAppOpenAtStart)
      .op("InitializeMaxInterstitialAds", &A::InitializeMaxInterstitialAds)
      .op("LoadMaxInterstitial", &A::LoadMaxInterstitial)
      .op("ShowMaxInterstitial", &A::ShowMaxInterstitial)
      .op("InitializeMaxRewardedAds", &A::InitializeMaxRewardedAds)
      .op("LoadMaxRewardedAd", &A::LoadMaxRewardedAd)
      .op("InitilializedAppOpenAD", &A::InitilializedAppOpenAD)
      .op("LoadMaxAppOpen", &A::LoadMaxAppOpen)
      .op("ShowMaxAppOpen", &A::ShowMaxAppOpen)
      .op("showAppOpen_IfReady", &A::showAppOpen_IfReady)
      .op("WatchReward", &A::WatchReward)
      .op("ShowRewardedExample", &A::ShowRewardedExample)
      .op("ShowRewardedInterstitialExample", &A::ShowRewardedInterstitialExample)
      .op("ShowAdMobRewardedWithLoadingExample", &A::ShowAdMobRewardedWithLoadingExample)
      .op("ShowAdMobRewardedInterstitialWithLoadingExample", &A::ShowAdMobRewardedInterstitialWithLoadingExample)
      .op("ShowTopBannerWithMediation", &A::ShowTopBannerWithMediation)
      .op("ShowMediumRect", &A::ShowMediumRect)
      .op("HideAllBanners", &A::HideAllBanners)
      .op("ShowAdmobTopBanners", &A::ShowAdmobTopBanners)
      .op("HideBannersOnAppOpenAd", &A::HideBannersOnAppOpenAd)
      .op("ShowBannersAfterAppOpenAd", &A::ShowBannersAfterAppOpenAd)
      .op("ShowAdMobBanner1", &A::ShowAdMobBanner1)
      .op("HideAdMobBanner1", &A::HideAdMobBanner1)
      .op("ShowAdMobBanner2", &A::ShowAdMobBanner2)
      .op("HideAdMobBanner2", &A::HideAdMobBanner2)
      .op("ShowAdMobMediumRect", &A::ShowAdMobMediumRect)
      .op("HideADMobMediumRect", &A::HideADMobMediumRect)
      .op("ShowMaxBanner", &A::ShowMaxBanner)
      .op("HideMaxBanner", &A::HideMaxBanner)
      .op("ShowMaxMRECBanner", &A::ShowMaxMRECBanner)
      .op("HideMaxMRECBanner", &A::HideMaxMRECBanner)
      .op("InitializeMaxBannerAds", &A::InitializeMaxBannerAds)
      .op("InitializeMaxMRecAds", &A::InitializeMaxMRecAds);
}
