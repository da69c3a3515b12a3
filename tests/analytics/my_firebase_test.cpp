/*
 * Checks how the remote configuration chain ends and what it leaves in the ad manager, the remote
 * component and the stored preferences. A launch probes the network, resolves dependencies, sets
 * defaults, fetches and reads the values; a test changes the sandbox knobs first to make one of
 * these steps fail. Depending on the step, the chain changes nothing, writes fallback set F1, F2
 * or both, or applies the server's values. Later tests cover number conversion, the launch
 * counter, overlapping chains and retries.
 */
#include <gtest/gtest.h>
#include <ostream>
#include "core/pref_keys.h"
#include "platform/engine/player_prefs.h"
#include "runtime/sandbox/sandboxes.h"
#include "tests/analytics/remote_fixture.h"
#include "tests/support/param_name.h"

namespace {
// What a chain leaves in the ad manager. The scene starts with every switch off but
// Adtimers; the server holds every switch on.
enum class Mark { Unchanged, F1, F2, F1ThenF2, Applied };

// The twelve switches both fallback sets turn on.
bool AdsManager::* const kBothSetsOn[] = {
    &AdsManager::adSwitchFirebase,    &AdsManager::AdMobBannerADSwitch,   &AdsManager::AdMobMRECADSwitch,
    &AdsManager::AdMobInterstitialADSwitch, &AdsManager::ADMobAppOpenADSwitch, &AdsManager::MAXMRECADSwitch,
    &AdsManager::MAXInterstitialADSwitch, &AdsManager::MAXAppOpenADSwitch, &AdsManager::isOpenWorldBool,
    &AdsManager::TillCrashBool,       &AdsManager::BombBool,              &AdsManager::TimeAttackBool,
};

// The switch values that tell one mark from another. The last field stands for the three switches
// neither fallback set writes: they start off, so they are on only when the server's values were
// applied.
struct Expected {
  bool bothSets, maxBanner, adtimers, untouchedByFallbacks;
};

// F1 turns the MAX banner and Adtimers off; F2 turns the MAX banner on and leaves Adtimers alone.
// After F1 then F2 the banner is on and Adtimers still off, a pair no other mark has, whereas the
// reverse order would look like F1 alone.
Expected ExpectedFor(Mark m) {
  switch (m) {
    case Mark::Unchanged: return {false, false, true, false};
    case Mark::F1: return {true, false, false, false};
    case Mark::F2: return {true, true, true, false};
    case Mark::F1ThenF2: return {true, true, false, false};
    case Mark::Applied: break;
  }
  return {true, true, true, true};
}

void ExpectMark(const AdsManager& a, Mark m) {
  Expected e = ExpectedFor(m);
  for (bool AdsManager::*s : kBothSetsOn) EXPECT_EQ(a.*s, e.bothSets);
  EXPECT_EQ(a.MAXBannerADSwitch, e.maxBanner);
  EXPECT_EQ(a.Adtimers, e.adtimers);
  EXPECT_EQ(a.acceptAdBool, e.untouchedByFallbacks);
  EXPECT_EQ(a.rejectAdBool, e.untouchedByFallbacks);
  EXPECT_EQ(a.showAppOpenOnMaxInterFallBack, e.untouchedByFallbacks);
}

struct FailureRow {
  const char* name;
  // Runs after the fixture has filled in its default knobs, so a row states only what differs from
  // a successful launch.
  RemoteFixture::Setup setup;
  const char* line;  // the console line the situation writes
  Mark mark;
};

void PrintTo(const FailureRow& r, std::ostream* os) { *os << r.name; }

class RemoteFailureTest : public RemoteFixture, public ::testing::WithParamInterface<FailureRow> {};

// A cancelled or faulted fetch does not end the chain: the fetch status is still examined and
// decides what follows. So a cancelled fetch with status Success still applies the values, and a
// faulted one with status Failure writes F1 for the fault and then F2 for the status. Failed
// dependencies or defaults stop the chain without writing a fallback.
const FailureRow kFailureRows[] = {
    {"probe without network", [](RemoteKnobs&, WebKnobs&) { Device::internetReachability = NetworkReachability::NotReachable; },
     MyFirebase::kNoInternet, Mark::F1},
    {"probe answered 404", [](RemoteKnobs&, WebKnobs& w) { w.Apply({"reply", "404"}); }, MyFirebase::kNoInternet, Mark::F1},
    {"probe never answered", [](RemoteKnobs&, WebKnobs& w) { w.Apply({"reply", "never"}); }, MyFirebase::kNoInternet, Mark::F1},
    {"dependencies missing", [](RemoteKnobs& k, WebKnobs&) { k.dependencies = DependencyStatus::UnavailableOther; },
     "Could not resolve all Firebase dependencies: UnavailableOther", Mark::Unchanged},
    {"defaults throw", [](RemoteKnobs& k, WebKnobs&) { k.defaultsError = "no config"; },
     "RemoteConfig initialization failed: no config", Mark::Unchanged},
    {"fetch cancelled then success", [](RemoteKnobs& k, WebKnobs&) { k.fetchTask = TaskOutcome::Canceled; }, "Fetch canceled.",
     Mark::Applied},
    {"fetch cancelled then pending",
     [](RemoteKnobs& k, WebKnobs&) { k.fetchTask = TaskOutcome::Canceled, k.fetchStatus = LastFetchStatus::Pending; },
     "Fetch canceled.", Mark::Unchanged},
    {"fetch faulted then success", [](RemoteKnobs& k, WebKnobs&) { k.fetchTask = TaskOutcome::Faulted; },
     "Fetch encountered an error.", Mark::Applied},
    {"fetch faulted then failure",
     [](RemoteKnobs& k, WebKnobs&) { k.fetchTask = TaskOutcome::Faulted, k.fetchStatus = LastFetchStatus::Failure; },
     "Fetch encountered an error.", Mark::F1ThenF2},
    {"status pending", [](RemoteKnobs& k, WebKnobs&) { k.fetchStatus = LastFetchStatus::Pending; },
     "Latest Fetch call still pending.", Mark::Unchanged},
    {"status failure", [](RemoteKnobs& k, WebKnobs&) { k.fetchStatus = LastFetchStatus::Failure; }, "RemoteConfig Fetch failed.",
     Mark::F2},
    {"value throws", [](RemoteKnobs& k, WebKnobs&) { k.throwing["rejectAd"] = "bad value"; },
     "Error fetching remote config value: bad value", Mark::F1},
    {"success", {}, "Remote data loaded (last fetch time ", Mark::Applied},
};

TEST_P(RemoteFailureTest, EachSituationLogsItsLineAndLeavesItsSwitches) {
  const FailureRow& row = GetParam();
  Launch(row.setup);
  Seconds(4);  // past the probe's timeout of 2 s and the fetch's latency
  // The success row gives only the start of its line, because the fetch time that follows varies.
  EXPECT_TRUE(Logged(row.line)) << row.line;
  ExpectMark(Ads(), row.mark);
  // Despite its name the flag means that a configuration was applied: it stays false when the
  // network works but the fetch fails.
  EXPECT_EQ(Remote().IsInternet, row.mark == Mark::Applied);
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoteFailureTest, ::testing::ValuesIn(kFailureRows),
                         [](const auto& p) { return ParamName(p.param.name); });

TEST_F(RemoteFixture, AFaultedFetchThatReportsFailureWritesF1ThenF2) {
  Launch([](RemoteKnobs& k, WebKnobs&) { k.fetchTask = TaskOutcome::Faulted, k.fetchStatus = LastFetchStatus::Failure; });
  Seconds(2);
  EXPECT_EQ(Remote().fallbacksF1, 1);
  EXPECT_EQ(Remote().fallbacksF2, 1);
  // The counters record both fallbacks, while the outcome keeps only the last one written.
  EXPECT_EQ(Remote().outcome, RemoteOutcome::F2);
  // The order shows in the logs too: the fault before the failure.
  size_t fault = 0, failure = 0;
  for (size_t i = 0; i < ConsoleLog::Entries().size(); ++i) {
    if (ConsoleLog::Entries()[i].message == "Fetch encountered an error.") fault = i;
    if (ConsoleLog::Entries()[i].message == "RemoteConfig Fetch failed.") failure = i;
  }
  EXPECT_LT(fault, failure);
}

struct CallTimeCase {
  const char* server;  // null: the server does not define the key
  int stored;
};

void PrintTo(const CallTimeCase& c, std::ostream* os) { *os << "server " << (c.server ? c.server : "absent"); }

class CallTimeTest : public RemoteFixture, public ::testing::WithParamInterface<CallTimeCase> {};

// The value is cut to 32 bits and read as signed, not clamped: 5000000000 - 4294967296 =
// 705032704, and 2147483648 becomes -2147483648. A missing key gives 0 and still counts as a
// successful fetch.
TEST_P(CallTimeTest, TheRemoteNumberIsStoredAsItsLow32Bits) {
  const CallTimeCase& c = GetParam();
  // Capturing by reference is fine here because Launch runs the setup before it returns. The
  // fixture has already defined the key, so the absent case has to erase it.
  Launch([&](RemoteKnobs& k, WebKnobs&) {
    if (c.server) k.server["CallTime"] = c.server;
    else k.server.erase("CallTime");
  });
  Seconds(2);
  ASSERT_TRUE(Remote().IsInternet);
  EXPECT_EQ(Remote().CallTimeInt, c.stored);
  // The odd default separates a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CallTimeInt, 12345), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Values, CallTimeTest,
                         ::testing::Values(CallTimeCase{"60", 60}, CallTimeCase{"5000000000", 705032704},
                                           CallTimeCase{"2147483648", -2147483648}, CallTimeCase{"4294967297", 1},
                                           CallTimeCase{"-1", -1}, CallTimeCase{nullptr, 0}),
                         [](const auto& p) { return ParamName(std::string("server ") + (p.param.server ? p.param.server : "absent")); });

struct SpeedCameraCase {
  const char* server;  // null: absent
  int stored;
};

void PrintTo(const SpeedCameraCase& c, std::ostream* os) { *os << "server " << (c.server ? c.server : "absent"); }

class SpeedCameraTest : public RemoteFixture, public ::testing::WithParamInterface<SpeedCameraCase> {};

// Both "true" and "1" read as on; a missing key is stored as 0 instead of being skipped. The
// default of 7 is neither 0 nor 1, so a store that did not happen fails the check.
TEST_P(SpeedCameraTest, TheSwitchIsAlwaysStoredAfterASuccessfulFetch) {
  const SpeedCameraCase& c = GetParam();
  Launch([&](RemoteKnobs& k, WebKnobs&) {
    if (c.server) k.server["speedCameraAd"] = c.server;
    else k.server.erase("speedCameraAd");
  });
  Seconds(2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Speedcameraad, 7), c.stored);
  EXPECT_EQ(Remote().speedCameraAdSwitch, c.stored == 1);
}

INSTANTIATE_TEST_SUITE_P(Values, SpeedCameraTest,
                         ::testing::Values(SpeedCameraCase{"true", 1}, SpeedCameraCase{"false", 0},
                                           SpeedCameraCase{"1", 1}, SpeedCameraCase{"0", 0}, SpeedCameraCase{nullptr, 0}),
                         [](const auto& p) { return ParamName(std::string("server ") + (p.param.server ? p.param.server : "absent")); });

// One missing key reads as false without failing the chain, so the other switches still take the
// server's values.
TEST_F(RemoteFixture, AKeyTheServerDoesNotDefineReadsFalse) {
  Launch([](RemoteKnobs& k, WebKnobs&) { k.server.erase("MAXBannerADSwitch"); });
  Seconds(2);
  EXPECT_TRUE(Remote().IsInternet);
  EXPECT_FALSE(Ads().MAXBannerADSwitch);
  EXPECT_FALSE(Remote().MAXBannerADSwitch);
  EXPECT_TRUE(Ads().MAXMRECADSwitch);
}

// The outcome depends on the order of the reads: Bomb comes before CallTime and keeps its value,
// while acceptAd comes after and is never reached. Neither preference is stored, and the manager
// ends up with F1.
TEST_F(RemoteFixture, AThrowingReadKeepsTheValuesReadBeforeItAndWritesNoneAfter) {
  Launch([](RemoteKnobs& k, WebKnobs&) {
    k.throwing["CallTime"] = "not a number";
    k.server["acceptAd"] = "true";
  });
  Seconds(2);
  EXPECT_TRUE(Remote().BombBool);                      // read before the call time
  EXPECT_FALSE(Remote().acceptAdBool);                 // after it: never read
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::CallTimeInt));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Speedcameraad));
  EXPECT_FALSE(Ads().MAXBannerADSwitch);               // F1 over what was read
  EXPECT_FALSE(Remote().IsInternet);
}

// Preferences outlive a launch because each run uses the same data directory. The second and third
// day keys follow the number of launches, not the calendar, and once written they stay.
TEST_F(RemoteFixture, TheLaunchCounterCountsEachStart) {
  struct Step {
    int playCount;
    bool second, third;
  };
  const Step steps[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}};
  for (const Step& s : steps) {
    Launch();
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayCount, 0), s.playCount);
    // Checked apart from the value, since GetInt with default 0 could not tell a missing key from
    // a stored 0.
    EXPECT_EQ(PlayerPrefs::HasKey(PrefKeys::ShowSecondDayAd), s.second) << "launch " << s.playCount;
    EXPECT_EQ(PlayerPrefs::HasKey(PrefKeys::ShowThirdDayAd), s.third) << "launch " << s.playCount;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ShowSecondDayAd, 0), s.second ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ShowThirdDayAd, 0), s.third ? 1 : 0);
  }
}

TEST_F(RemoteFixture, TheLaunchCounterSaturatesInsteadOfOverflowing) {
  Launch();
  Frames(1);
  // Puts the counter at its limit directly; one more increment would overflow a signed int, so the
  // call below must leave it unchanged.
  PlayerPrefs::SetInt(PrefKeys::PlayCount, INT32_MAX);
  Remote().ShouldShowAd();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayCount, 0), INT32_MAX);
}

TEST_F(RemoteFixture, ChainsInFlightTogetherEachApplyTheirOwnResultWhenTheyEnd) {
  // A pending fetch applies nothing, which leaves the manager clean for the two chains started by
  // hand.
  Launch([](RemoteKnobs& k, WebKnobs&) { k.fetchStatus = LastFetchStatus::Pending; });
  Seconds(1);
  ASSERT_FALSE(Remote().IsInternet);
  RemoteKnobs& k = RemoteServices::Knobs();
  k.fetchStatus = LastFetchStatus::Success;
  k.server["acceptAd"] = "false";
  k.latency = 3.0;
  Remote().InitializeFirebase();  // the older chain: slow, acceptAd off
  // Lets the older chain pick up its latency and acceptAd value before the knobs change for the
  // newer one.
  Frames(1);
  k.server["acceptAd"] = "true";
  k.latency = 0.5;
  Remote().InitializeFirebase();  // the newer chain: quick, acceptAd on
  // At about 1 s the newer chain, with 0.5 s latency, has ended and the older, with 3 s, has not.
  Seconds(1);
  EXPECT_TRUE(Remote().IsInternet);
  EXPECT_TRUE(Ads().acceptAdBool);
  Seconds(3);
  EXPECT_FALSE(Ads().acceptAdBool);  // the older chain ended last and wrote its own value
  // The launch's own fetch plus the two started above: a chain in flight does not block or replace
  // another.
  EXPECT_EQ(RemoteServices::Config().Fetches(), 3);
}

// While no configuration has been applied, an interstitial request also starts a new chain, seen
// here as one more dependency check. Once one is applied, requests leave the check count alone.
TEST_F(RemoteFixture, InterstitialRequestsRetryUntilAConfigurationIsApplied) {
  Launch([](RemoteKnobs& k, WebKnobs&) { k.fetchStatus = LastFetchStatus::Failure; });
  Seconds(1);
  ASSERT_EQ(Remote().outcome, RemoteOutcome::F2);
  int checks = RemoteServices::App().Checks();
  Ads().ShowInterstitialWithLoading();
  EXPECT_EQ(RemoteServices::App().Checks(), checks + 1);
  // Set before another frame runs, so the chain the request has just started can end in success.
  RemoteServices::Knobs().fetchStatus = LastFetchStatus::Success;
  Seconds(7);  // past the ad and the cooldown
  ASSERT_TRUE(Remote().IsInternet);
  checks = RemoteServices::App().Checks();
  Ads().ShowInterstitialWithLoading();
  EXPECT_EQ(RemoteServices::App().Checks(), checks);
}

TEST_F(RemoteFixture, ANeverAnsweringProbeKeepsTheFramesRunningUntilItsTimeout) {
  Launch([](RemoteKnobs&, WebKnobs& w) { w.Apply({"reply", "never"}); });
  int frameBefore = Time::frameCount;
  Seconds(1.9);
  // More than 100 frames in 1.9 s show that waiting for the probe does not block the engine loop.
  EXPECT_GT(Time::frameCount, frameBefore + 100);
  EXPECT_EQ(Remote().outcome, RemoteOutcome::None);
  // Brings the total to 2.1 s, just past the probe's 2.0 s timeout, after which the chain falls
  // back to F1.
  Seconds(0.2);
  EXPECT_EQ(Remote().outcome, RemoteOutcome::F1);
}

TEST_F(RemoteFixture, AvailableDependenciesSwitchAnalyticsCollectionOn) {
  Launch();
  Seconds(1);
  EXPECT_TRUE(Remote().isFirebaseInitialized);
  EXPECT_NE(Remote().app, nullptr);
  EXPECT_TRUE(Sandboxes::Analytics().CollectionEnabled());
}
}  // namespace
