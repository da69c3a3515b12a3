#pragma once
// MyFirebase: brings Firebase up at launch, fetches the remote configuration and writes it
// into the ad manager's switches and a few stored settings; counts launches.
//
// The start-up chain, one per launch and one more per retry:
//   probing     - a HEAD request to probeUrl (a routine); failure applies F1 and stops
//   initialising - the dependency check (its continuation runs on a worker thread and only
//                 records the app, switches analytics collection on and asks for the
//                 defaults); a missing dependency stops the chain
//   fetching    - defaults, fetch, last fetch status, activation, each continued on the
//                 main thread
//   applied (IsInternet true) or fallen back (F1 or F2 written, IsInternet false)
// While IsInternet is false each accepted interstitial request starts the chain again from
// the dependency check (AdsManager::InterNet); chains in flight at once each apply their own
// result when they end.

#include <string>
#include "analytics/remote_outcome.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/firebase.h"

class AdsManager;

class MyFirebase : public Component {
 public:
  static inline Ref<MyFirebase> Instance;

  Ref<AdsManager> adsData;
  FirebaseAppHandle* app = nullptr;  // the default app once the dependencies resolved
  bool isFirebaseInitialized = false;
  bool IsInternet = false;
  int CallTimeInt = 0;
  // Mirrors of the last remote values, in the key table's order.
  bool adSwitchFirebase = false;
  bool AdMobBannerADSwitch = false;
  bool AdMobMRECADSwitch = false;
  bool AdMobInterstitialADSwitch = false;
  bool ADMobAppOpenADSwitch = false;
  bool MAXBannerADSwitch = false;
  bool MAXMRECADSwitch = false;
  bool MAXInterstitialADSwitch = false;
  bool MAXAppOpenADSwitch = false;
  bool AdsTimerSwitch = false;
  bool isOpenWorldBool = false;
  bool TillCrashBool = false;
  bool TimeAttackBool = false;
  bool BombBool = false;
  bool rejectAdBool = false;
  bool acceptAdBool = false;
  bool showAppOpenOnMaxInterFallBack = false;
  bool speedCameraAdSwitch = false;
  // The remote key names, set in the scene.
  std::string adSwitchFirebasestring;
  std::string AdMobBannerADSwitchstring;
  std::string AdMobMRECADSwitchstring;
  std::string AdMobInterstitialADSwitchstring;
  std::string ADMobAppOpenADSwitchstring;
  std::string MAXBannerADSwitchstring;
  std::string MAXMRECADSwitchstring;
  std::string MAXInterstitialADSwitchstring;
  std::string MAXAppOpenADSwitchstring;
  std::string AdsTimerString;
  std::string isOpenWorldString;
  std::string TillCrashString;
  std::string TimeAttackString;
  std::string BombString;
  std::string CallTimeString;
  std::string rejectAdString;
  std::string acceptAdString;
  std::string showAppOpenOnMaxInterFallBackString;
  std::string speedCameraAdString;
  // The connectivity probe, set in the scene: address and timeouts in real seconds.
  std::string probeUrl;
  float probeConnectTimeout = 3.0f;
  float probeTimeout = 5.0f;
  // How the last chain ended, and how often each fallback set was written in this run.
  RemoteOutcome outcome = RemoteOutcome::None;
  int fallbacksF1 = 0;
  int fallbacksF2 = 0;

  void Awake() override;
  void Start() override;

  void ShouldShowAd();
  void InitializeFirebase();
  void remoteFetch();
  void FetchDataAsync();
  void showFetchData();
  void ApplyFallbackF1();
  void ApplyFallbackF2();

  static constexpr const char* kNoInternet = "No internet connection. Firebase Remote Config will be skipped.";
  static void describe(TypeBuilder<MyFirebase>& t);

 private:
  Routine CheckInternetConnection();
  void OnDependencies(DependencyStatus status);  // on the service's worker thread
  void OnFetched(TaskOutcome task);
  void OnActivated();
  void PostStopped();
};
