/*
 * Runs the remote configuration chain: a connectivity probe, the Firebase dependency check,
 * defaults, fetch, activation, and at last the copying of values into this object's mirrors, the
 * ad manager's switches and stored settings. Each asynchronous step holds a Ref to this object and
 * gives up if it is gone, and the steps after the dependency check come back to the main thread
 * through MainThread::Post. The chain ends in showFetchData or in one of two fallback sets, with
 * the result kept in outcome. IsInternet turns true only after a full read, and until then the
 * retry hook installed in Start may run the chain again.
 */
#include "analytics/my_firebase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include "ads/ads_manager.h"
#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/object.h"
#include "platform/engine/player_prefs.h"
#include "platform/services.h"
#include "platform/web_request.h"

namespace {
// One boolean key of the key table: its name field, its mirror and its ad-manager target.
struct SwitchKey {
  // These are pointers to members, not to data: they are combined with a MyFirebase or an
  // AdsManager object when read. One loop can so serve every row, and a new boolean key needs a
  // row here plus its three fields.
  std::string MyFirebase::*keyName;
  bool MyFirebase::*mirror;
  bool AdsManager::*target;
};

// The key table up to the call-time key, then after it; "speedcameraad" ends it.
const SwitchKey kSwitchesBeforeCallTime[] = {
    {&MyFirebase::adSwitchFirebasestring, &MyFirebase::adSwitchFirebase, &AdsManager::adSwitchFirebase},
    {&MyFirebase::AdMobBannerADSwitchstring, &MyFirebase::AdMobBannerADSwitch, &AdsManager::AdMobBannerADSwitch},
    {&MyFirebase::AdMobMRECADSwitchstring, &MyFirebase::AdMobMRECADSwitch, &AdsManager::AdMobMRECADSwitch},
    {&MyFirebase::AdMobInterstitialADSwitchstring, &MyFirebase::AdMobInterstitialADSwitch, &AdsManager::AdMobInterstitialADSwitch},
    {&MyFirebase::ADMobAppOpenADSwitchstring, &MyFirebase::ADMobAppOpenADSwitch, &AdsManager::ADMobAppOpenADSwitch},
    {&MyFirebase::MAXBannerADSwitchstring, &MyFirebase::MAXBannerADSwitch, &AdsManager::MAXBannerADSwitch},
    {&MyFirebase::MAXMRECADSwitchstring, &MyFirebase::MAXMRECADSwitch, &AdsManager::MAXMRECADSwitch},
    {&MyFirebase::MAXInterstitialADSwitchstring, &MyFirebase::MAXInterstitialADSwitch, &AdsManager::MAXInterstitialADSwitch},
    {&MyFirebase::MAXAppOpenADSwitchstring, &MyFirebase::MAXAppOpenADSwitch, &AdsManager::MAXAppOpenADSwitch},
    {&MyFirebase::AdsTimerString, &MyFirebase::AdsTimerSwitch, &AdsManager::Adtimers},
    {&MyFirebase::isOpenWorldString, &MyFirebase::isOpenWorldBool, &AdsManager::isOpenWorldBool},
    {&MyFirebase::TillCrashString, &MyFirebase::TillCrashBool, &AdsManager::TillCrashBool},
    {&MyFirebase::TimeAttackString, &MyFirebase::TimeAttackBool, &AdsManager::TimeAttackBool},
    {&MyFirebase::BombString, &MyFirebase::BombBool, &AdsManager::BombBool},
};
// The fallback sets write none of these three targets, so after a fallback they keep whatever the
// manager held before.
const SwitchKey kSwitchesAfterCallTime[] = {
    {&MyFirebase::rejectAdString, &MyFirebase::rejectAdBool, &AdsManager::rejectAdBool},
    {&MyFirebase::acceptAdString, &MyFirebase::acceptAdBool, &AdsManager::acceptAdBool},
    {&MyFirebase::showAppOpenOnMaxInterFallBackString, &MyFirebase::showAppOpenOnMaxInterFallBack,
     &AdsManager::showAppOpenOnMaxInterFallBack},
};

// Every switch the fallback sets write to true; F1 also writes MAXBannerADSwitch and
// Adtimers false, F2 leaves Adtimers alone.
bool AdsManager::* const kFallbackTrue[] = {
    &AdsManager::adSwitchFirebase,    &AdsManager::AdMobBannerADSwitch,   &AdsManager::AdMobMRECADSwitch,
    &AdsManager::AdMobInterstitialADSwitch, &AdsManager::ADMobAppOpenADSwitch, &AdsManager::MAXMRECADSwitch,
    &AdsManager::MAXInterstitialADSwitch, &AdsManager::MAXAppOpenADSwitch, &AdsManager::isOpenWorldBool,
    &AdsManager::TillCrashBool,       &AdsManager::BombBool,              &AdsManager::TimeAttackBool,
};
}  // namespace

void MyFirebase::Awake() { DontDestroyOnLoad(gameObject); }

void MyFirebase::Start() {
  Instance = this;
  // Captures nothing and looks Instance up on each call, so the static hook stays valid after this
  // object is gone. It goes straight to the dependency check without a new probe, and does nothing
  // once IsInternet is true.
  AdsManager::retryRemoteConfiguration = [] {
    MyFirebase* remote = Instance.Get();
    if (remote && !remote->IsInternet) remote->InitializeFirebase();
  };
  ShouldShowAd();
  StartRoutine(CheckInternetConnection());
}

// Adds one to the stored count on each call, so calling it again in the same run counts a further
// launch. From an empty store the first launch stores 1 and sets no flag, the second stores 2 and
// sets ShowSecondDayAd, and the third stores 3 and sets ShowThirdDayAd as well. The flags are
// never cleared here.
void MyFirebase::ShouldShowAd() {
  int launches = PlayerPrefs::GetInt(PrefKeys::PlayCount, 0);
  // Saturates rather than overflowing after two thousand million launches.
  if (launches < INT32_MAX) launches += 1;
  PlayerPrefs::SetInt(PrefKeys::PlayCount, launches);
  PlayerPrefs::Save();
  if (launches >= 2) PlayerPrefs::SetInt(PrefKeys::ShowSecondDayAd, 1);
  if (launches >= 3) PlayerPrefs::SetInt(PrefKeys::ShowThirdDayAd, 1);
}

Routine MyFirebase::CheckInternetConnection() {
  // Shared by the routine and the callback, so the callback still has a valid place to write if
  // the routine has ended before the answer comes. The empty optional means no answer yet, which
  // is what the wait loop tests once per frame.
  auto answer = std::make_shared<std::optional<WebResponse>>();
  if (WebRequests* web = Services::GetWebRequests()) {
    WebRequestOptions options{probeConnectTimeout, probeTimeout};
    web->Head(probeUrl, options, [answer](const WebResponse& r) { *answer = r; });
  } else {
    *answer = WebResponse{WebRequestResult::ConnectionError, 0, "no web requests on this device"};
  }
  while (!answer->has_value()) co_await NextFrame();
  // Any result but Success counts as no connection, including the ConnectionError made up above
  // when the device has no web requests.
  if ((*answer)->result == WebRequestResult::Success) {
    InitializeFirebase();
    co_return;
  }
  Debug::LogWarning(kNoInternet);
  ApplyFallbackF1();
}

void MyFirebase::InitializeFirebase() {
  FirebaseApp* firebase = Services::GetFirebaseApp();
  if (!firebase) return;
  Ref<MyFirebase> self(this);
  // The continuation runs on a worker thread, so it is no place for work that belongs on the main
  // thread.
  firebase->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
    if (MyFirebase* me = self.Get()) me->OnDependencies(status);
  });
}

// On the service's worker thread: records the app, switches collection on and asks for
// the defaults; everything later is posted to the main thread.
void MyFirebase::OnDependencies(DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
    // Ends the chain without a fallback, so the manager's switches stay as they are.
    PostStopped();
    return;
  }
  if (FirebaseApp* firebase = Services::GetFirebaseApp()) app = firebase->DefaultInstance();
  isFirebaseInitialized = true;
  Debug::Log("Firebase is initialized successfully!");
  if (FirebaseAnalytics* analytics = Services::GetAnalytics()) analytics->SetAnalyticsCollectionEnabled(true);
  // Still on the worker thread here; remoteFetch only asks for the defaults and posts what
  // follows.
  remoteFetch();
}

void MyFirebase::remoteFetch() {
  FirebaseRemoteConfig* config = Services::GetRemoteConfig();
  if (!config) return;
  Ref<MyFirebase> self(this);
  try {
    // The set of defaults is empty: the call serves as the step that must finish before the fetch
    // starts. The try covers what the call itself throws, not the work posted for later.
    config->SetDefaultsAsync({}, [self] {
      MainThread::Post([self] {
        MyFirebase* me = self.Get();
        if (!me) return;
        Debug::Log("RemoteConfig configured and ready!");
        me->FetchDataAsync();
      });
    });
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("RemoteConfig initialization failed: ") + e.what());
    PostStopped();
  }
}

// Also called from the dependency check's worker thread: the record is written on the main thread.
void MyFirebase::PostStopped() {
  Ref<MyFirebase> self(this);
  MainThread::Post([self] {
    if (MyFirebase* me = self.Get()) me->outcome = RemoteOutcome::Stopped;
  });
}

void MyFirebase::FetchDataAsync() {
  FirebaseRemoteConfig* config = Services::GetRemoteConfig();
  if (!config) return;
  Debug::Log("Fetching data...");
  Ref<MyFirebase> self(this);
  // A zero cache lifetime makes Firebase ask the server instead of accepting values fetched
  // earlier, so a retry gets fresh ones.
  config->FetchAsync(TimeSpan::Zero(), [self](TaskOutcome task) {
    MainThread::Post([self, task] {
      if (MyFirebase* me = self.Get()) me->OnFetched(task);
    });
  });
}

// The task result and the service's last fetch status are judged separately, and only the status
// decides how the chain goes on. A faulted task writes F1 and still reaches the switch; if the
// status is Failure, F2 is then written over it. MAXBannerADSwitch ends true, Adtimers stays false
// from F1, and both counters go up by one.
void MyFirebase::OnFetched(TaskOutcome task) {
  if (task == TaskOutcome::Canceled) {
    Debug::Log("Fetch canceled.");
  } else if (task == TaskOutcome::Faulted) {
    Debug::Log("Fetch encountered an error.");
    ApplyFallbackF1();
  } else {
    Debug::Log("Fetch completed successfully!");
  }
  FirebaseRemoteConfig* config = Services::GetRemoteConfig();
  if (!config) return;
  switch (config->Info().lastFetchStatus) {
    case LastFetchStatus::Pending:
      Debug::Log("Latest Fetch call still pending.");
      outcome = RemoteOutcome::Stopped;
      return;
    case LastFetchStatus::Failure:
      Debug::Log("RemoteConfig Fetch failed.");
      ApplyFallbackF2();
      return;
    // Only this case leaves the switch and goes on to activation; the others have recorded their
    // outcome and returned.
    case LastFetchStatus::Success: break;
  }
  Ref<MyFirebase> self(this);
  // Fetched values are not visible to GetBoolean and GetLong until they are activated, so reading
  // has to wait for this continuation.
  config->ActivateAsync([self] {
    MainThread::Post([self] {
      if (MyFirebase* me = self.Get()) me->OnActivated();
    });
  });
}

void MyFirebase::OnActivated() {
  FirebaseRemoteConfig* config = Services::GetRemoteConfig();
  if (!config) return;
  Debug::Log("Remote data loaded (last fetch time " + config->Info().fetchTime.ToString() + ").");
  showFetchData();
}

void MyFirebase::showFetchData() {
  FirebaseRemoteConfig* config = Services::GetRemoteConfig();
  if (!config) return;
  // May be null; the mirrors and stored settings are then still written, and only the manager's
  // switches are skipped.
  AdsManager* ads = adsData.Get();
  auto read = [&](const SwitchKey& k) {
    bool v = config->GetBoolean(this->*k.keyName);
    this->*k.mirror = v;
    if (ads) ads->*k.target = v;
  };
  try {
    // Each value is written as soon as it is read, so a throw part-way leaves the earlier ones in
    // place. If the sixth key throws, five mirrors already hold remote values; F1 then overwrites
    // the manager's switches but not the mirrors.
    for (const SwitchKey& k : kSwitchesBeforeCallTime) read(k);
    // The stored value is a 32-bit int: a larger remote number keeps its low 32 bits.
    CallTimeInt = static_cast<int>(config->GetLong(CallTimeString));
    PlayerPrefs::SetInt(PrefKeys::CallTimeInt, CallTimeInt);
    for (const SwitchKey& k : kSwitchesAfterCallTime) read(k);
    speedCameraAdSwitch = config->GetBoolean(speedCameraAdString);
    PlayerPrefs::SetInt(PrefKeys::Speedcameraad, speedCameraAdSwitch ? 1 : 0);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Error fetching remote config value: ") + e.what());
    ApplyFallbackF1();
    return;
  }
  // Reached only when every key was read. Setting it earlier would stop the retries after a read
  // that failed half-way.
  IsInternet = true;
  outcome = RemoteOutcome::Applied;
}

// Touches only the manager, the counter and outcome: the mirrors, CallTimeInt and IsInternet keep
// their values. Counter and outcome come before the null test, so they record the fallback even
// without a manager.
void MyFirebase::ApplyFallbackF1() {
  ++fallbacksF1;
  outcome = RemoteOutcome::F1;
  AdsManager* ads = adsData.Get();
  if (!ads) return;
  for (bool AdsManager::*s : kFallbackTrue) ads->*s = true;
  ads->MAXBannerADSwitch = false;
  ads->Adtimers = false;
}

void MyFirebase::ApplyFallbackF2() {
  ++fallbacksF2;
  outcome = RemoteOutcome::F2;
  AdsManager* ads = adsData.Get();
  if (!ads) return;
  for (bool AdsManager::*s : kFallbackTrue) ads->*s = true;
  // The difference from F1: this banner switch goes on here and off there.
  ads->MAXBannerADSwitch = true;
}

void MyFirebase::describe(TypeBuilder<MyFirebase>& t) {
  using M = MyFirebase;
  // The strings are the names under which the fields and operations are registered, so renaming a
  // member does not change them. The five labels of outcome must stay in the order of the
  // RemoteOutcome values.
  t.field("adsData", &M::adsData)
      .field("isFirebaseInitialized", &M::isFirebaseInitialized)
      .field("IsInternet", &M::IsInternet)
      .field("CallTimeInt", &M::CallTimeInt)
      .field("adSwitchFirebase", &M::adSwitchFirebase)
      .field("AdMobBannerADSwitch", &M::AdMobBannerADSwitch)
      .field("AdMobMRECADSwitch", &M::AdMobMRECADSwitch)
      .field("AdMobInterstitialADSwitch", &M::AdMobInterstitialADSwitch)
      .field("ADMobAppOpenADSwitch", &M::ADMobAppOpenADSwitch)
      .field("MAXBannerADSwitch", &M::MAXBannerADSwitch)
      .field("MAXMRECADSwitch", &M::MAXMRECADSwitch)
      .field("MAXInterstitialADSwitch", &M::MAXInterstitialADSwitch)
      .field("MAXAppOpenADSwitch", &M::MAXAppOpenADSwitch)
      .field("AdsTimerSwitch", &M::AdsTimerSwitch)
      .field("isOpenWorldBool", &M::isOpenWorldBool)
      .field("TillCrashBool", &M::TillCrashBool)
      .field("TimeAttackBool", &M::TimeAttackBool)
      .field("BombBool", &M::BombBool)
      .field("rejectAdBool", &M::rejectAdBool)
      .field("acceptAdBool", &M::acceptAdBool)
      .field("showAppOpenOnMaxInterFallBack", &M::showAppOpenOnMaxInterFallBack)
      .field("speedCameraAdSwitch", &M::speedCameraAdSwitch)
      .field("adSwitchFirebasestring", &M::adSwitchFirebasestring)
      .field("AdMobBannerADSwitchstring", &M::AdMobBannerADSwitchstring)
      .field("AdMobMRECADSwitchstring", &M::AdMobMRECADSwitchstring)
      .field("AdMobInterstitialADSwitchstring", &M::AdMobInterstitialADSwitchstring)
      .field("ADMobAppOpenADSwitchstring", &M::ADMobAppOpenADSwitchstring)
      .field("MAXBannerADSwitchstring", &M::MAXBannerADSwitchstring)
      .field("MAXMRECADSwitchstring", &M::MAXMRECADSwitchstring)
      .field("MAXInterstitialADSwitchstring", &M::MAXInterstitialADSwitchstring)
      .field("MAXAppOpenADSwitchstring", &M::MAXAppOpenADSwitchstring)
      .field("AdsTimerString", &M::AdsTimerString)
      .field("isOpenWorldString", &M::isOpenWorldString)
      .field("TillCrashString", &M::TillCrashString)
      .field("TimeAttackString", &M::TimeAttackString)
      .field("BombString", &M::BombString)
      .field("CallTimeString", &M::CallTimeString)
      .field("rejectAdString", &M::rejectAdString)
      .field("acceptAdString", &M::acceptAdString)
      .field("showAppOpenOnMaxInterFallBackString", &M::showAppOpenOnMaxInterFallBackString)
      .field("speedCameraAdString", &M::speedCameraAdString)
      .field("probeUrl", &M::probeUrl)
      .field("probeConnectTimeout", &M::probeConnectTimeout)
      .field("probeTimeout", &M::probeTimeout)
      .field("outcome", &M::outcome, {"None", "Applied", "F1", "F2", "Stopped"})
      .field("fallbacksF1", &M::fallbacksF1)
      .field("fallbacksF2", &M::fallbacksF2)
      .op("ShouldShowAd", &M::ShouldShowAd)
      .op("InitializeFirebase", &M::InitializeFirebase)
      .op("remoteFetch", &M::remoteFetch)
      .op("FetchDataAsync", &M::FetchDataAsync)
      .op("showFetchData", &M::showFetchData)
      .op("ApplyFallbackF1", &M::ApplyFallbackF1)
      .op("ApplyFallbackF2", &M::ApplyFallbackF2);
}
