#include "ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include "ads/editor_logger.h"
#include "core/pref_keys.h"
#include "platform/android.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/find.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/engine/tweens.h"
#include "platform/firebase.h"
#include "platform/services.h"
#include "platform/solar_engine.h"

namespace {
// Wraps a reward callback so that it runs at most once, however often and in whatever
// order the networks report the reward.
AdsManager::Callback Once(AdsManager::Callback inner) {
  if (!inner) return nullptr;
  auto pending = std::make_shared<AdsManager::Callback>(std::move(inner));
  return [pending] {
    if (!*pending) return;
    AdsManager::Callback run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

void RealTimeDelay(Object* owner, float seconds, std::function<void()> action) {
  Tweens::DelayedCall(seconds, std::move(action)).SetUpdate(true).SetTarget(owner);
}

AdMob* Admob() { return Services::GetAdMob(); }
Max* MaxSdk() { return Services::GetMax(); }

const std::vector<std::string>& AdPositionNames() {
  static const std::vector<std::string> n{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
  return n;
}
const std::vector<std::string>& MaxPositionNames() {
  static const std::vector<std::string> n{"TopLeft", "TopCenter", "TopRight", "Centered", "CenterLeft",
                                          "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
  return n;
}
}  // namespace

template <class F>
void AdsManager::OnMain(F handler) {
  MainThread::Post([self = Ref<AdsManager>(this), handler = std::move(handler)]() mutable {
    if (AdsManager* m = self.Get()) handler(*m);
  });
}

template <class... A, class F>
void AdsManager::Listen(Event<A...>& event, F handler) {
  // MAX raises its events off the main thread: each handler runs as a main-thread post.
  ListenerId id = event.Add([self = Ref<AdsManager>(this), handler](A... args) {
    MainThread::Post([self, handler, args...] {
      if (AdsManager* m = self.Get()) handler(*m, args...);
    });
  });
  unsubscribe_.push_back([&event, id] { event.Remove(id); });
}

bool AdsManager::RemoveAdsSet() const { return PlayerPrefs::GetInt(PrefKeys::RemoveAds, 0) == 1; }

// ---- creation and launch ----

void AdsManager::Awake() {
  maxID = Android_Max_ID;
  if (!Instance) {
    Instance = this;
    DontDestroyOnLoad(gameObject);
  } else if (Instance.Get() != this) {
    DestroyImmediate(gameObject);
  }
}

void AdsManager::OnDestroy() {
  if (Instance.Get() != this) return;
  BindingRewards = 0;
  for (auto& u : unsubscribe_) u();
  unsubscribe_.clear();
  NotifyReward = nullptr;
}

void AdsManager::Start() {
  ShowBanner2AfterAppOpen = true;
  if (IOS_InternetConnection) IOS_InternetConnection->SetActive(false);
  if (Android_InternetConnection) Android_InternetConnection->SetActive(true);
  // Asked before anything else, so that the consent callbacks reach the main thread too.
  if (AdMob* admob = Admob()) admob->SetRaiseAdEventsOnMainThread(true);
  RequestConsent();
  if (TestAd) ApplyTestIds();
  if (AdMob* admob = Admob()) admob->Initialize([] {});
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
  admob->Consent().Update(request, [self = Ref<AdsManager>(this)](std::optional<FormError> error) {
    AdsManager* m = self.Get();
    if (!m) return;
    if (error) {
      Debug::Log(error->ToString());
      Debug::Log(error->ToString() + " " + error->message + " " + std::to_string(error->code));
      return;
    }
    if (AdMob* a = Admob(); a && a->Consent().IsConsentFormAvailable()) m->LoadConsentForm();
  });
}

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
    m->consentForm_ = form;
    AdMob* a = Admob();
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
  if (!max || maxStarted_) return;
  maxStarted_ = true;
  Listen(max->OnSdkInitializedEvent, [](AdsManager& m, MaxSdkConfiguration) { m.OnMaxInitialized(); });
  max->SetSdkKey(MaxSdkKey);
  max->InitializeSdk();
  if (!max->HasUserConsent()) max->ShowAndroidConsentDialog();
}

void AdsManager::OnMaxInitialized() {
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
    fullScreenUp_ = false;
    return;
  }
  ShowAppOpenWithMediation();
}

// ---- with-loading entries ----

bool AdsManager::InterstitialRequestAllowed(bool mediated) {
  if (Adtimers && Time::time - lastAdCallTime < adCooldown) return false;
  if (PlayerPrefs::GetInt(PrefKeys::RemoveAdsTimer, 0) == 1) return false;
  if (RemoveAdsSet()) return false;
  if (mediated) InterNet();
  if (!adSwitchFirebase) return false;
  return mediated ? (MAXInterstitialADSwitch || AdMobInterstitialADSwitch) : AdMobInterstitialADSwitch;
}

void AdsManager::InterstitialWithLoading(ADType type, bool mediated) {
  if (!InterstitialRequestAllowed(mediated)) return;
  AdTypeToCall = type;
  lastAdCallTime = Time::time;
  LoadingScreenBeforeAd(kInterstitialDelay);
}

void AdsManager::ShowInterstitialWithLoading() { InterstitialWithLoading(ADType::Interstitial, true); }
void AdsManager::ShowAdmobInterstitialWithLoading() { InterstitialWithLoading(ADType::AdmobInterstitial, false); }
void AdsManager::ShowAdmobInterstitial2WithLoading() { InterstitialWithLoading(ADType::AdmobInterstitial2, false); }
void AdsManager::ShowAdmobInterstitial3WithLoading() { InterstitialWithLoading(ADType::AdmobInterstitial3, false); }

void AdsManager::ShowRewardedWithLoading(Callback onReward, bool CanShowInterstitialOnFallBack) {
  CanShowInterstitialAfterRewardedFallBack = CanShowInterstitialOnFallBack;
  AdToCall = Once(std::move(onReward));
  AdTypeToCall = ADType::Rewarded;
  Max* max = MaxSdk();
  if (!max || !max->IsRewardedAdReady(maxID.RewardadUnitId)) {
    LoadMaxRewardedAd();
    if (!UsePreLoadRewarded) RequestAdMobRewarded();
  }
  LoadingScreenBeforeAd(kRewardedDelay);
}

void AdsManager::ShowRewardedWithLoadingBinding(bool CanShowInterstitialOnFallBack) {
  ShowRewardedWithLoading([] { ++BindingRewards; }, CanShowInterstitialOnFallBack);
}

void AdsManager::ShowRewardedADMobWithLoading(Callback onReward) {
  AdToCall = Once(std::move(onReward));
  AdTypeToCall = ADType::Rewarded;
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
  if (max && max->IsInterstitialReady(maxID.InterstitialadUnitId)) {
    if (MAXInterstitialADSwitch) {
      AdShowing = true;
      ShowMaxInterstitial();
    } else if (AdMobInterstitialADSwitch) {
      ShowAdMobInterstitial();
    }
  } else if (AdMobInterstitialADSwitch) {
    if (MAXInterstitialADSwitch) LoadMaxInterstitial();
    ShowAdMobInterstitial();
  } else if (MAXInterstitialADSwitch) {
    LoadMaxInterstitial();
  }
  CanShowAppOpenAfterDelay(false);
}

void AdsManager::ShowRewardedWithMediation(Callback onReward) {
  Max* max = MaxSdk();
  if (max && max->IsRewardedAdReady(maxID.RewardadUnitId)) {
    AdShowing = true;
    ShowMaxRewardedAd(onReward);
  } else if (admobRewardedAd) {
    ShowADMobRewarded(onReward);
  } else if (CanShowInterstitialAfterRewardedFallBack) {
    CanShowInterstitialAfterRewardedFallBack = false;
    if (onReward) onReward();
    // A player who removed ads keeps the reward but is shown no interstitial.
    if (!RemoveAdsSet()) ShowInterstitialWithMediation();
  }
  CanShowAppOpenAfterDelay(false);
}

void AdsManager::ShowAppOpenWithMediation() {
  if (RemoveAdsSet() || !adSwitchFirebase || !AppOpenGateOpen() || !HasInternet()) return;
  Max* max = MaxSdk();
  if (max && max->IsAppOpenAdReady(maxID.AppOpenAdUnitId) && MAXAppOpenADSwitch && !UseOnlyADMobAppOpen) {
    ShowMaxAppOpen();
  } else if (ADMobAppOpenADSwitch) {
    UseOnlyADMobAppOpen = false;
    ShowAdMobAppOpen();
  }
}

// ---- loading panel, connection panel, app-open gate ----

void AdsManager::LoadingScreenBeforeAd(float delay) {
  // While a sequence is waiting or closing the clock is already stopped by it: saving
  // again would restore a stopped clock and leave the game frozen.
  bool frozenByUs = AdYetToDisplayed || restorePending_;
  if (!frozenByUs) {
    CurrentTimeScale = Time::timeScale;
    CurrentAudioValue = AudioListener::volume;
  }
  Time::timeScale = 0.0f;
  bool rewardedKind = AdTypeToCall == ADType::Rewarded || AdTypeToCall == ADType::RewardedInterstitial;
  if (!HasInternet()) {
    if (rewardedKind) return ShowNoInternetPanel();
    if (showedNoInternetOnInterstitial) return HideNoInternetPanel();
    ShowNoInternetPanel();
    showedNoInternetOnInterstitial = true;
    return;
  }
  if (!frozenByUs) AllowedToShowMediumRectAfterADPanel = ShowingMediumRectNow;
  ShowMediumRect();
  if (LoadingAdPanel) LoadingAdPanel->SetActive(true);
  if (AdStatusText) AdStatusText->text = "Loading AD";
  AdYetToDisplayed = true;
  RealTimeDelay(this, delay, [self = Ref<AdsManager>(this)] {
    if (AdsManager* m = self.Get()) m->PerformAdCallAfterDelay();
  });
}

void AdsManager::PerformAdCallAfterDelay() {
  if (!AdYetToDisplayed) return;
  AdYetToDisplayed = false;
  if (AdStatusText) AdStatusText->text = "Back To Game";
  restorePending_ = true;
  RealTimeDelay(this, kClosingHold, [self = Ref<AdsManager>(this)] {
    if (AdsManager* m = self.Get()) m->RestoreAfterAd();
  });
  if (!AllowedToShowMediumRectAfterADPanel) ShowTopBannerWithMediation();
  switch (AdTypeToCall) {
    case ADType::Interstitial: ShowInterstitialWithMediation(); break;
    case ADType::Rewarded: ShowRewardedWithMediation(AdToCall); break;
    case ADType::RewardedInterstitial: ShowAdMobRewardedInterstitial(AdToCall); break;
    case ADType::AdmobInterstitial: ShowAdMobInterstitial(); break;
    case ADType::AdmobInterstitial2: ShowAdMobInterstitial2(); break;
    case ADType::AdmobInterstitial3: ShowAdMobInterstitial3(); break;
    default: return;
  }
  CanShowAppOpenAfterDelay(false);
}

void AdsManager::RestoreAfterAd() {
  restorePending_ = false;
  if (AdYetToDisplayed) return;  // a newer request froze the game again; its own show restores it
  Time::timeScale = CurrentTimeScale;
  AudioListener::volume = CurrentAudioValue;
  if (LoadingAdPanel) LoadingAdPanel->SetActive(false);
}

void AdsManager::ShowNoInternetPanel() {
  if (NoInternetPanel) NoInternetPanel->SetActive(true);
}

void AdsManager::HideNoInternetPanel() {
  if (NoInternetPanel) NoInternetPanel->SetActive(false);
  Time::timeScale = 1.0f;
  AudioListener::volume = CurrentAudioValue;
}

void AdsManager::OpenWiFiSettings() {
  try {
    if (AndroidBridge* android = Services::GetAndroid()) android->StartActivity("android.settings.WIFI_SETTINGS");
    else throw std::runtime_error("no Android bridge");
  } catch (const std::exception& e) {
    EditorLogger::LogError(std::string("Failed to open Wi-Fi settings on Android: ") + e.what());
  }
  HideNoInternetPanel();
}

void AdsManager::InterNet() {
  // The remote-configuration component is reached by its described members, so the ad
  // manager works with or without it.
  for (Component* c : LiveComponents()) {
    if (!c || c->TypeName() != "MyFirebase" || !c->Type()) continue;
    const FieldInfo* f = c->Type()->FindField("IsInternet");
    Value applied = f ? f->get(c) : Value();
    if (const bool* b = applied.As<bool>(); b && *b) return;
    if (const OperationInfo* op = c->Type()->FindOperation("InitializeFirebase"); op && op->params.empty())
      op->invoke(c, {});
    return;
  }
}

bool AdsManager::HasInternet() const { return Device::internetReachability != NetworkReachability::NotReachable; }

void AdsManager::CanShowAppOpenAfterDelay(bool) {
  AllowedToShowAppOpenAd = false;
  AppOpenCalls += 1;
  RealTimeDelay(this, kAppOpenBlock, [self = Ref<AdsManager>(this)] {
    if (AdsManager* m = self.Get()) m->AllowedToShowAppOpenAdNow();
  });
}

void AdsManager::AllowedToShowAppOpenAdNow() {
  AllowedToShowAppOpenAd = true;
  AppOpenCalls = std::max(0, AppOpenCalls - 1);
}

void AdsManager::StopShowingAppOpenAtInApp() { CanShowAppOpenAfterDelay(false); }
void AdsManager::ForceStopAppOpen() { CanShowAppOpenAfterDelay(false); }

void AdsManager::OnAppOpenCall() {
  HideBannersOnAppOpenAd();
  CanShowAppOpenAfterDelay(false);
}

void AdsManager::CanShowAppOpenManually(bool Status) { AllowedToShowAppOpenAd = Status; }

void AdsManager::RemoveADs() {
  PlayerPrefs::SetInt(PrefKeys::RemoveAds, 1);
  HideAllBanners();
}

// ---- AdMob full-screen ads ----

void AdsManager::RequestAdMobFullScreen(AdMobFormat format, const std::string& unit,
                                        std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot, void (AdsManager::*request)()) {
  AdMob* admob = Admob();
  if (!admob) return;
  admob->Load(format, unit, AdRequest{},
              [self = Ref<AdsManager>(this), format, slot, request](std::shared_ptr<AdMobFullScreenAd> ad,
                                                                    std::optional<AdError> error) {
                AdsManager* m = self.Get();
                if (!m) return;
                // An error with code 0 is no failure, but without an ad there is nothing to hold.
                bool failed = (error && error->code != 0) || !ad;
                if (failed) {
                  std::string message = error ? error->message : "no ad delivered";
                  switch (format) {
                    case AdMobFormat::Interstitial: EditorLogger::Log("AdMob Interstitial Failed to Load: " + message); break;
                    case AdMobFormat::Rewarded: EditorLogger::Log("AdMob Rewarded Failed to Load: " + message); break;
                    case AdMobFormat::RewardedInterstitial:
                      EditorLogger::Log("AdMob Rewarded Interstitial Failed to Load: " + message);
                      break;
                    case AdMobFormat::AppOpen:
                      EditorLogger::Log("AdMob App Open Ad Failed to Load: " + message + " (Code: " +
                                        std::to_string(error ? error->code : 0) + ")");
                      break;
                  }
                  return;
                }
                switch (format) {
                  case AdMobFormat::Interstitial: m->HoldAdMobFullScreen(ad, slot, request, nullptr); break;
                  case AdMobFormat::Rewarded: m->HoldAdMobFullScreen(ad, slot, request, &AdsManager::UsePreLoadRewarded); break;
                  case AdMobFormat::RewardedInterstitial:
                    m->HoldAdMobFullScreen(ad, slot, request, &AdsManager::UsePreLoadRewardedInterstitial);
                    break;
                  case AdMobFormat::AppOpen: m->OnAdMobAppOpenLoaded(ad); break;
                }
              });
}

void AdsManager::RequestAdMobInterstitial() {
  RequestAdMobFullScreen(AdMobFormat::Interstitial, admobInterstitialAdUnitId, &AdsManager::admobInterstitial,
                         &AdsManager::RequestAdMobInterstitial);
}
void AdsManager::RequestAdMobInterstitial2() {
  RequestAdMobFullScreen(AdMobFormat::Interstitial, admobInterstitialAdUnitId2, &AdsManager::admobInterstitial2,
                         &AdsManager::RequestAdMobInterstitial2);
}
void AdsManager::RequestAdMobInterstitial3() {
  RequestAdMobFullScreen(AdMobFormat::Interstitial, admobInterstitialAdUnitId3, &AdsManager::admobInterstitial3,
                         &AdsManager::RequestAdMobInterstitial3);
}
void AdsManager::RequestAdMobRewarded() {
  RequestAdMobFullScreen(AdMobFormat::Rewarded, admobRewardedAdUnitId, &AdsManager::admobRewardedAd,
                         &AdsManager::RequestAdMobRewarded);
}
void AdsManager::RequestAdMobRewardedInterstitial() {
  RequestAdMobFullScreen(AdMobFormat::RewardedInterstitial, admobRewardedInterstitialAdUnitId,
                         &AdsManager::admobRewardedInterstitialAd, &AdsManager::RequestAdMobRewardedInterstitial);
}
void AdsManager::RequestAdMobAppOpenAd() {
  RequestAdMobFullScreen(AdMobFormat::AppOpen, admobAppOpenAdUnitId, &AdsManager::admobAppOpenAd,
                         &AdsManager::RequestAdMobAppOpenAd);
}

void AdsManager::HoldAdMobFullScreen(std::shared_ptr<AdMobFullScreenAd> ad, std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot,
                                     void (AdsManager::*request)(), bool AdsManager::*preload) {
  this->*slot = ad;
  // Loaded on demand while the loading panel waits: the show runs once the ad is here.
  if (preload && !(this->*preload) && AdYetToDisplayed)
    RealTimeDelay(this, kRewardedDelay, [self = Ref<AdsManager>(this)] {
      if (AdsManager* m = self.Get()) m->PerformAdCallAfterDelay();
    });
  std::weak_ptr<AdMobFullScreenAd> weak = ad;
  auto drop = [self = Ref<AdsManager>(this), slot, request, preload, weak] {
    AdsManager* m = self.Get();
    auto held = weak.lock();
    if (!m || !held || m->*slot != held) return;  // a repeated event for an ad already replaced
    held->Destroy();
    m->*slot = nullptr;
    m->fullScreenUp_ = false;
    // The flag is read at close time, so a change since the load counts.
    if (!preload || m->*preload) (m->*request)();
  };
  ad->OnAdFullScreenContentClosed.Add(drop);
  // A shown-and-failed ad cannot be shown again: it is dropped as if closed.
  ad->OnAdFullScreenContentFailed.Add([drop](AdError) { drop(); });
}

void AdsManager::OnAdMobAppOpenLoaded(std::shared_ptr<AdMobFullScreenAd> ad) {
  CanShowAppOpenAfterDelay(false);
  admobAppOpenAd = ad;
  std::weak_ptr<AdMobFullScreenAd> weak = ad;
  Ref<AdsManager> self(this);
  ad->OnAdFullScreenContentClosed.Add([self, weak] {
    AdsManager* m = self.Get();
    if (!m) return;
    if (auto held = weak.lock(); !held || m->admobAppOpenAd != held) return;  // repeated close
    m->admobAppOpenAd = nullptr;
    m->fullScreenUp_ = false;
    m->appOpenHidBanners_ = false;
    m->RequestAdMobAppOpenAd();
    m->ShowBannersAfterAppOpenAd();
    m->ShowTopBannerWithMediation();
    m->CanShowAppOpenAfterDelay(false);
  });
  ad->OnAdFullScreenContentFailed.Add([self, weak](AdError error) {
    EditorLogger::Log("AdMob App Open Ad Failed to Show: " + error.message + " (Code: " + std::to_string(error.code) + ")");
    AdsManager* m = self.Get();
    if (!m) return;
    m->fullScreenUp_ = false;
    m->appOpenHidBanners_ = false;
    // A failed ad cannot be shown again; without a new one no app-open ad would show this run.
    if (auto held = weak.lock(); held && m->admobAppOpenAd == held) {
      m->admobAppOpenAd = nullptr;
      m->RequestAdMobAppOpenAd();
    }
  });
  ad->OnAdImpressionRecorded.Add([self] {
    if (AdsManager* m = self.Get()) {
      if (!m->appOpenHidBanners_) m->HideBannersOnAppOpenAd();
      m->CanShowAppOpenAfterDelay(false);
    }
  });
}

void AdsManager::ShowHeldAdMobInterstitial(std::shared_ptr<AdMobFullScreenAd> AdsManager::*slot) {
  if (!(this->*slot)) return;
  fullScreenUp_ = true;
  (this->*slot)->Show();
}

void AdsManager::ShowAdMobInterstitial() { ShowHeldAdMobInterstitial(&AdsManager::admobInterstitial); }
void AdsManager::ShowAdMobInterstitial2() { ShowHeldAdMobInterstitial(&AdsManager::admobInterstitial2); }
void AdsManager::ShowAdMobInterstitial3() { ShowHeldAdMobInterstitial(&AdsManager::admobInterstitial3); }

void AdsManager::ShowADMobRewarded(Callback onRewarded) {
  if (admobRewardedAd) {
    fullScreenUp_ = true;
    Callback reward = Once(std::move(onRewarded));
    admobRewardedAd->Show([reward](AdReward) {
      if (reward) reward();
    });
  }
  AdToCall = nullptr;
}

void AdsManager::ShowAdMobRewardedInterstitial(Callback onReward) {
  Callback reward = Once(std::move(onReward));
  if (admobRewardedInterstitialAd) {
    fullScreenUp_ = true;
    admobRewardedInterstitialAd->Show([reward](AdReward) {
      if (reward) reward();
    });
  } else if (reward) {
    reward();
  }
  CanShowAppOpenAfterDelay(false);
  AdToCall = nullptr;
}

void AdsManager::ShowAdMobAppOpen() {
  if (!canshowadmobappopenafterinter && !AppOpenGateOpen()) return;
  // A player who removed ads has removed app-open ads too.
  if (RemoveAdsSet()) return;
  if (admobAppOpenAd) {
    HideBannersOnAppOpenAd();
    appOpenHidBanners_ = true;
    fullScreenUp_ = true;
    admobAppOpenAd->Show();
    CanShowAppOpenAfterDelay(false);
  } else {
    RequestAdMobAppOpenAd();
  }
}

void AdsManager::ShowAdMobAppOpenAtStart() {
  if (ShowedAppOpenAtStart) return;
  ShowedAppOpenAtStart = true;
  ShowAdMobAppOpen();
  InitilializedAppOpenAD();
  LoadMaxAppOpen();
}

// ---- MAX full-screen ads ----

void AdsManager::ListenMaxLoadRetry(MaxAdEvents& e, int AdsManager::*failures, const char* loadOperation,
                                    void (AdsManager::*load)()) {
  Listen(e.OnAdLoadedEvent, [failures](AdsManager& m, std::string, MaxAdInfo) { m.*failures = 0; });
  // Each consecutive failure doubles the wait before the next load, up to 64 s.
  Listen(e.OnAdLoadFailedEvent, [failures, loadOperation](AdsManager& m, std::string, MaxErrorInfo) {
    m.*failures += 1;
    m.Invoke(loadOperation, std::pow(2.0f, static_cast<float>(std::min(6, m.*failures))));
  });
  Listen(e.OnAdDisplayFailedEvent, [load](AdsManager& m, std::string, MaxErrorInfo, MaxAdInfo) {
    m.fullScreenUp_ = false;
    (m.*load)();
  });
}

void AdsManager::ListenMaxRevenue(Event<std::string, MaxAdInfo>& paid,
                                  void (AdsManager::*solarReport)(const std::string&, const MaxAdInfo&),
                                  bool onlyWithBannerData) {
  Listen(paid, [solarReport, onlyWithBannerData](AdsManager& m, std::string unit, MaxAdInfo info) {
    m.OnAdRevenuePaidEvent(unit, info);
    // ShowBannerDataSolar is read when the revenue arrives, not when the listener is added.
    if (!onlyWithBannerData || m.ShowBannerDataSolar) (m.*solarReport)(unit, info);
  });
}

void AdsManager::InitializeMaxInterstitialAds() {
  Max* max = MaxSdk();
  if (!max) return;
  MaxAdEvents& e = max->Interstitial;
  ListenMaxLoadRetry(e, &AdsManager::retryAttempt, "LoadMaxInterstitial", &AdsManager::LoadMaxInterstitial);
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, std::string, MaxAdInfo) {
    Debug::Log("MAX Interstitial Closed");
    if (m.showAppOpenOnMaxInterFallBack) {
      Debug::Log("Bool true \xE2\x86\x92 Showing AdMob AppOpen");
      m.ShowAdMobAppOpen();
      m.canshowadmobappopenafterinter = false;
    }
    m.LoadMaxInterstitial();
  });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::onInterstitialRevenuePaidEventSolarSDK, false);
  LoadMaxInterstitial();
}

void AdsManager::LoadMaxInterstitial() {
  if (Max* max = MaxSdk()) max->LoadInterstitial(maxID.InterstitialadUnitId);
}

void AdsManager::ShowMaxInterstitial() {
  if (showAppOpenOnMaxInterFallBack) canshowadmobappopenafterinter = true;
  if (Max* max = MaxSdk()) {
    fullScreenUp_ = true;
    max->ShowInterstitial(maxID.InterstitialadUnitId, kPlacement);
  }
}

void AdsManager::InitializeMaxRewardedAds() {
  Max* max = MaxSdk();
  if (!max) return;
  MaxAdEvents& e = max->Rewarded;
  ListenMaxLoadRetry(e, &AdsManager::Reward_retryAttempt, "LoadMaxRewardedAd", &AdsManager::LoadMaxRewardedAd);
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, std::string, MaxAdInfo) { m.LoadMaxRewardedAd(); });
  Listen(e.OnAdReceivedRewardEvent, [](AdsManager&, std::string, MaxReward, MaxAdInfo) {
    Callback reward = std::move(NotifyReward);
    NotifyReward = nullptr;
    if (reward) reward();
  });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::OnRewardedAdRevenuePaidEventSolarSDK, false);
  LoadMaxRewardedAd();
}

void AdsManager::LoadMaxRewardedAd() {
  if (Max* max = MaxSdk()) max->LoadRewardedAd(maxID.RewardadUnitId);
}

void AdsManager::ShowMaxRewardedAd(Callback _delegate) {
  NotifyReward = Once(std::move(_delegate));
  if (Max* max = MaxSdk()) {
    fullScreenUp_ = true;
    max->ShowRewardedAd(maxID.RewardadUnitId, kPlacement);
  }
}

void AdsManager::InitilializedAppOpenAD() {
  Max* max = MaxSdk();
  if (!max) return;
  MaxAdEvents& e = max->AppOpen;
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, std::string, MaxAdInfo) {
    if (AdsManager* instance = Instance.Get()) instance->ShowAdmobTopBanners();
    m.LoadMaxAppOpen();
  });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::OnAppOpenRevenuePaidEventSolarSDK, false);
  Listen(e.OnAdDisplayedEvent, [](AdsManager& m, std::string, MaxAdInfo) {
    m.HideBannersOnAppOpenAd();
    m.CanShowAppOpenAfterDelay(false);
  });
  Listen(e.OnAdDisplayFailedEvent, [](AdsManager& m, std::string, MaxErrorInfo, MaxAdInfo) { m.fullScreenUp_ = false; });
  Listen(e.OnAdHiddenEvent, [](AdsManager& m, std::string, MaxAdInfo) {
    m.ShowTopBannerWithMediation();
    m.CanShowAppOpenAfterDelay(false);
  });
  showAppOpen_IfReady();
}

void AdsManager::showAppOpen_IfReady() {
  if (RemoveAdsSet()) return;
  Max* max = MaxSdk();
  if (!max) return;
  if (max->IsAppOpenAdReady(maxID.AppOpenAdUnitId)) {
    HideMaxBanner();
    fullScreenUp_ = true;
    max->ShowAppOpenAd(maxID.AppOpenAdUnitId);
  } else {
    LoadMaxAppOpen();
  }
}

void AdsManager::ShowMaxAppOpen() {
  if (!AppOpenGateOpen()) return;
  CanShowAppOpenAfterDelay(false);
  if (Max* max = MaxSdk()) {
    fullScreenUp_ = true;
    max->ShowAppOpenAd(maxID.AppOpenAdUnitId);
  }
}

void AdsManager::LoadMaxAppOpen() {
  if (Max* max = MaxSdk()) max->LoadAppOpenAd(maxID.AppOpenAdUnitId);
}

// ---- demonstration bindings ----

void AdsManager::WatchReward() { ShowMaxRewardedAd([] {}); }
void AdsManager::ShowRewardedExample() { ShowRewardedWithMediation([] { EditorLogger::Log("Example reward granted"); }); }
void AdsManager::ShowRewardedInterstitialExample() {
  ShowAdMobRewardedInterstitial([] { EditorLogger::Log("Example reward granted"); });
}
void AdsManager::ShowAdMobRewardedWithLoadingExample() {
  ShowRewardedWithLoading([] { EditorLogger::Log("Example reward granted"); }, false);
}
void AdsManager::ShowAdMobRewardedInterstitialWithLoadingExample() {
  ShowAdRewardedInterstitialWithLoading([] { EditorLogger::Log("Example reward granted"); });
}

// ---- banners and medium rectangles ----

AdSize AdsManager::GetAdSizeFromBannerType(BannerType type) {
  switch (type) {
    case BannerType::Simple: return AdSize::Banner();
    case BannerType::FullWidth: return AdSize::AnchoredAdaptiveFullWidth();
    case BannerType::Native: return AdSize::SmartBanner();
  }
  return AdSize::Banner();
}

void AdsManager::CreateAdMobBanner1() {
  AdMob* admob = Admob();
  if (!UseADMobBanner1 || isBanner1Created || !admob) return;
  admobBannerView1 = admob->CreateBannerView(admobBannerAdUnitId1, GetAdSizeFromBannerType(banner1Type), banner1Position);
  Ref<AdsManager> self(this);
  admobBannerView1->OnBannerAdLoaded.Add([self] {
    AdsManager* m = self.Get();
    if (m && !(m->HideMediumRectAtAllCost && m->isMediumRectHidden)) m->HideAdMobBanner1();
  });
  admobBannerView1->OnBannerAdLoadFailed.Add(
      [](AdError e) { EditorLogger::Log("AdMob Banner1 Failed to Load: " + e.message); });
  if (ShowBannerDataSolar)
    admobBannerView1->OnAdPaid.Add([self](AdValue v) {
      if (AdsManager* m = self.Get()) m->onAdmobBanner1AdRevenuePaidEventBothFirebaseSolar(v);
    });
  admobBannerView1->LoadAd(AdRequest{});
  isBanner1Created = true;
}

void AdsManager::CreateAdMobBanner2() {
  AdMob* admob = Admob();
  if (!UseADMobBanner2 || isBanner2Created || !admob) return;
  admobBannerView2 = admob->CreateBannerView(admobBannerAdUnitId2, GetAdSizeFromBannerType(banner2Type), banner2Position);
  Ref<AdsManager> self(this);
  admobBannerView2->OnBannerAdLoadFailed.Add(
      [](AdError e) { EditorLogger::Log("AdMob Banner2 Failed to Load: " + e.message); });
  if (ShowBannerDataSolar)
    admobBannerView2->OnAdPaid.Add([self](AdValue v) {
      if (AdsManager* m = self.Get()) m->onAdmobBanner2AdRevenuePaidEventBothFirebaseSolar(v);
    });
  admobBannerView2->LoadAd(AdRequest{});
  isBanner2Created = true;
  isBanner2Hidden = false;
}

void AdsManager::CreateAdMobMediumRect() {
  AdMob* admob = Admob();
  if (!admob) return;
  isMediumRectCreating = true;
  if (admobMediumRectBannerView) admobMediumRectBannerView->Destroy();  // a failed view is replaced
  admobMediumRectBannerView = admob->CreateBannerView(admobMediumRectAdUnitId, AdSize::MediumRectangle(), mediumRectPosition);
  Ref<AdsManager> self(this);
  std::weak_ptr<AdMobBannerView> weak = admobMediumRectBannerView;
  admobMediumRectBannerView->OnBannerAdLoaded.Add([self, weak] {
    AdsManager* m = self.Get();
    if (!m || m->admobMediumRectBannerView != weak.lock()) return;
    m->isMediumRectCreated = true;
    m->isMediumRectCreating = false;
    if (m->HideMediumRectAtAllCost && !m->isBanner1Hidden) m->HideADMobMediumRect();
  });
  admobMediumRectBannerView->OnBannerAdLoadFailed.Add([self, weak](AdError e) {
    EditorLogger::Log("AdMob MediumRect Failed to Load: " + e.message);
    AdsManager* m = self.Get();
    if (m && m->admobMediumRectBannerView == weak.lock()) m->isMediumRectCreating = false;
  });
  if (ShowBannerDataSolar)
    admobMediumRectBannerView->OnAdPaid.Add([self](AdValue v) {
      if (AdsManager* m = self.Get()) m->onAdmobBigBannerAdRevenuePaidEventBothFirebaseSolar(v);
    });
  admobMediumRectBannerView->LoadAd(AdRequest{});
}

void AdsManager::ShowAdMobBanner1() {
  if (!AdMobBannerADSwitch || !UseADMobBanner1) return;
  if (!isBanner1Created) return CreateAdMobBanner1();
  if (isBanner1Hidden && admobBannerView1) {
    admobBannerView1->Show();
    admobBannerView1->SetPosition(banner1Position);
    isBanner1Hidden = false;
    HideADMobMediumRect();
  }
}

void AdsManager::ShowAdMobBanner2() {
  if (!AdMobBannerADSwitch || !UseADMobBanner2) return;
  if (!isBanner2Created) return CreateAdMobBanner2();
  if (admobBannerView2) {
    admobBannerView2->Show();
    admobBannerView2->SetPosition(banner2Position);
    isBanner2Hidden = false;
  }
}

void AdsManager::HideAdMobBanner1() {
  if (!UseADMobBanner1 || !admobBannerView1) return;
  admobBannerView1->Hide();
  isBanner1Hidden = true;
}

void AdsManager::HideAdMobBanner2() {
  if (!UseADMobBanner2 || !admobBannerView2) return;
  admobBannerView2->Hide();
  isBanner2Hidden = true;
}

void AdsManager::ShowAdMobMediumRect() {
  if (HideMediumRectAtAllCost) return;
  if (!isMediumRectCreated && !isMediumRectCreating) {
    CreateAdMobMediumRect();
  } else if (isMediumRectHidden && admobMediumRectBannerView) {
    admobMediumRectBannerView->Show();
    isMediumRectHidden = false;
    HideAdMobBanner1();
  }
}

void AdsManager::HideADMobMediumRect() {
  HideMediumRectAtAllCost = true;
  if (isMediumRectCreated && admobMediumRectBannerView) {
    admobMediumRectBannerView->Hide();
    isMediumRectHidden = true;
  }
}

void AdsManager::ShowMaxBanner() {
  if (Max* max = MaxSdk(); max && !RemoveAdsSet()) max->ShowBanner(maxID.bannerAdUnitId);
}

void AdsManager::HideMaxBanner() {
  if (Max* max = MaxSdk()) max->HideBanner(maxID.bannerAdUnitId);
}

void AdsManager::ShowMaxMRECBanner() {
  if (Max* max = MaxSdk(); max && MAXMRECADSwitch && !RemoveAdsSet()) max->ShowMRec(maxID.mrecAdUnitId);
}

void AdsManager::HideMaxMRECBanner() {
  if (Max* max = MaxSdk()) max->HideMRec(maxID.mrecAdUnitId);
}

void AdsManager::ShowTopBannerWithMediation() {
  if (RemoveAdsSet()) return;
  ShowingMediumRectNow = false;
  if (!adSwitchFirebase) return;
  if (MaxBannerADLoaded && MAXBannerADSwitch) {
    ShowMaxBanner();
    HideAdMobBanner1();
    HideAdMobBanner2();
  } else if (AdMobBannerADSwitch) {
    ShowAdMobBanner1();
    ShowAdMobBanner2();
    HideMaxBanner();
  }
  HideADMobMediumRect();
  HideMaxMRECBanner();
}

void AdsManager::ShowMediumRect() {
  if (RemoveAdsSet()) return;
  ShowingMediumRectNow = true;
  if (!adSwitchFirebase) return;
  if (UseADMobBanner1 && UseADMobBanner2) HideAdMobBanner1();
  if (MaxBannerADLoaded && MAXBannerADSwitch) {
    ShowMaxBanner();
    HideAdMobBanner1();
    HideAdMobBanner2();
  } else if (AdMobBannerADSwitch) {
    ShowAdMobBanner2();
  }
  HideMediumRectAtAllCost = false;
  if (AdMobMRECADSwitch) ShowAdMobMediumRect();
  ShowMaxMRECBanner();
}

void AdsManager::HideAllBanners() {
  HideAdMobBanner1();
  HideAdMobBanner2();
  HideMaxBanner();
  HideMaxMRECBanner();
  HideADMobMediumRect();
}

void AdsManager::ShowAdmobTopBanners() {
  ShowAdMobBanner1();
  ShowAdMobBanner2();
  HideADMobMediumRect();
}

void AdsManager::HideBannersOnAppOpenAd() {
  ShowBanner1AfterAppOpen = ShowBanner2AfterAppOpen = ShowBigBannerAfterAppOpen = false;
  if (isBanner2Created && !isBanner2Hidden) {
    ShowBanner2AfterAppOpen = true;
    HideAdMobBanner2();
  }
  if (isBanner1Created && !isBanner1Hidden) {
    ShowBanner1AfterAppOpen = true;
    HideAdMobBanner1();
  } else if (isMediumRectCreated && !isMediumRectHidden) {
    ShowBigBannerAfterAppOpen = true;
  }
  if (admobMediumRectBannerView) HideADMobMediumRect();
  if (MaxBannerADLoaded) HideMaxBanner();
}

void AdsManager::ShowBannersAfterAppOpenAd() {
  if (ShowBanner1AfterAppOpen || ShowBanner2AfterAppOpen) {
    Debug::Log("A");
    ShowTopBannerWithMediation();
  } else if (ShowBigBannerAfterAppOpen) {
    Debug::Log("B");
    ShowMediumRect();
  }
}

void AdsManager::InitializeMaxBannerAds() {
  Max* max = MaxSdk();
  if (!max) return;
  max->CreateBanner(maxID.bannerAdUnitId, bannerPosition);
  max->SetBannerPlacement(maxID.bannerAdUnitId, kPlacement);
  MaxAdEvents& e = max->Banner;
  Listen(e.OnAdLoadedEvent, [](AdsManager& m, std::string, MaxAdInfo) {
    m.HideAdMobBanner1();
    m.HideAdMobBanner2();
    m.MaxBannerADLoaded = true;
  });
  Listen(e.OnAdLoadFailedEvent, [](AdsManager& m, std::string, MaxErrorInfo) { m.MaxBannerADLoaded = false; });
  ListenMaxRevenue(e.OnAdRevenuePaidEvent, &AdsManager::onBannerAdRevenuePaidEventSolarSDK, true);
}

void AdsManager::InitializeMaxMRecAds() {
  Max* max = MaxSdk();
  if (!max) return;
  max->CreateMRec(maxID.mrecAdUnitId, MediumRectanglePosition);
  max->SetMRecPlacement(maxID.mrecAdUnitId, kPlacement);
  ListenMaxRevenue(max->MRec.OnAdRevenuePaidEvent, &AdsManager::onMediumRectangleRevenuePaidEventSolarSDK, true);
}

// ---- revenue reports ----

void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& impressionData) {
  const std::string& network = impressionData.networkName;
  Debug::Log("revenue paid: " + adUnitId + "Network Name :" + network);
  // AdMob reports its own revenue; only the exact spellings MAX uses for it are filtered.
  if (network == "Google AdMob" || network == "Google AdMob " || network == "AdMob") return;
  Debug::Log("BeforeCondition revenue paid: " + adUnitId + "Network Name :" + network);
  std::vector<AnalyticsParameter> parameters{
      {"ad_platform", std::string("AppLovin")},
      {"ad_source", network},
      {"ad_unit_name", impressionData.adUnitIdentifier},
      {"ad_format", impressionData.adFormat},
      {"value", impressionData.revenue},
      {"currency", std::string("USD")},
  };
  if (FirebaseAnalytics* analytics = Services::GetAnalytics()) {
    analytics->LogEvent("impressionCall");
    analytics->LogEvent("ad_impression", parameters);
  }
  Debug::Log("AfterCondition revenue paid: " + adUnitId + "Network Name :" + network);
}

void AdsManager::SolarReport(int& counter, const char* text, const std::string& network, const char* mediation,
                             const std::string& unit, int adType, double ecpm) {
  counter += 1;
  EditorLogger::Log(std::string(text) + std::to_string(counter));
  AdImpressionAttributes report;
  report.adNetworkPlatform = network;
  report.mediationPlatform = mediation;
  report.adNetworkADID = unit;
  report.adType = adType;
  report.ecpm = ecpm;
  report.currencyType = "USD";
  report.isRenderSuccess = true;
  if (SolarEngine* solar = Services::GetSolarEngine()) solar->TrackAdImpression(report);
}

void AdsManager::SolarMaxReport(const std::string& unit, const MaxAdInfo& info, int adType, int& counter, const char* text) {
  // MAX reports dollars per impression; the report wants them per thousand impressions.
  SolarReport(counter, text, info.networkName, "MAX", unit, adType, info.revenue * 1000.0);
}

void AdsManager::onBannerAdRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 5, BannerImpCount, "Banner ad record an impression");
}
void AdsManager::onMediumRectangleRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 10, MRECImpCount, "Medium Rectangle ad record an impression");
}
void AdsManager::onInterstitialRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 3, InterstitialImpCount, "Interstitial ad record an impression");
}
void AdsManager::OnRewardedAdRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 1, RewardedImpCount, "Rewarded ad record an impression");
}
void AdsManager::OnAppOpenRevenuePaidEventSolarSDK(const std::string& u, const MaxAdInfo& i) {
  SolarMaxReport(u, i, 0, AppOpenImpCount, "AppOpen ad record an impression");
}

void AdsManager::onAdmobBanner1AdRevenuePaidEventBothFirebaseSolar(AdValue v) { admobSolarSDKEvent(admobBannerAdUnitId1, v); }
void AdsManager::onAdmobBanner2AdRevenuePaidEventBothFirebaseSolar(AdValue v) { admobSolarSDKEvent(admobBannerAdUnitId2, v); }
void AdsManager::onAdmobBigBannerAdRevenuePaidEventBothFirebaseSolar(AdValue v) { admobSolarSDKEvent(admobMediumRectAdUnitId, v); }

void AdsManager::admobSolarSDKEvent(const std::string& adUnitid, AdValue adInfo) {
  // Micros per impression are currency per thousand impressions once divided by 1000.
  SolarReport(BannerImpCount, "Banner ad record an impression", "AdMob", "Google", adUnitid, 5,
              static_cast<double>(adInfo.valueMicros) / 1000.0);
}

// ---- description ----

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
  using A = AdsManager;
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
