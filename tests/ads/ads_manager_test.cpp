/*
 * Runs the ad manager against simulated ad networks and checks what the player would notice. A
 * test passes knobs and scene fields to StartAds, sends a request through the facade or the
 * manager, moves time on, and then reads the ledger, the clock, the panels or the app-open gate.
 * Knobs that shape the launch loads go in through StartAds, because those loads begin as soon as
 * the engine launches. An accepted request sets the time scale to 0, so many tests take a frozen
 * clock as the sign that a request got through.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/engine/audio_listener.h"
#include "platform/engine/device.h"
#include "platform/engine/player_prefs.h"
#include "analytics/my_firebase.h"
#include "runtime/sandbox/remote_services.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/param_name.h"

namespace {
class AdsManagerTest : public AdsFixture {
 protected:
  // Device state is static, so a connection cut by one test would still be cut in the next without
  // these resets on both sides.
  void SetUp() override { Device::Reset(); }
  void TearDown() override {
    AdsFixture::TearDown();
    Device::Reset();
  }
  // No network fills interstitials, so a request freezes and restores the clock and nothing else.
  void StartWithoutInterstitials(const std::string& fields = "") {
    StartAds({{"admob.interstitial", "fill=no"}, {"max.interstitial", "fill=no"}}, fields);
    Frames(2);
  }
  bool Frozen() { return Time::timeScale == 0.0f; }
  // A remote-configuration component without an ad manager to write to, its launch chain
  // over, with `applied` as its IsInternet.
  MyFirebase& RemoteConfigDone(bool applied) {
    MyFirebase* remote = GameObject::Create("Remote")->AddComponent<MyFirebase>();
    // The wait comes before the assignment so that the component's own launch chain cannot replace
    // the value the test wants.
    Seconds(2);
    remote->IsInternet = applied;
    return *remote;
  }
  // A running total that the launch chain may already have raised, so tests read it before the
  // request and compare the difference.
  int RetriesAsked() { return RemoteServices::App().Checks(); }
};
}  // namespace

struct CooldownCase {
  bool adtimers;
  float gap;  // game seconds between the two requests
  bool secondAccepted;
};
// GoogleTest calls this to describe the parameter of a failing case; without it the struct would
// be printed as raw bytes.
void PrintTo(const CooldownCase& c, std::ostream* os) {
  *os << (c.adtimers ? "Adtimers on" : "Adtimers off") << ", " << c.gap << " s apart";
}

class CooldownTest : public AdsManagerTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTest, ASecondInterstitialRequestIsDroppedOnlyInsideTheCooldownWhenAdtimersIsOn) {
  const CooldownCase c = GetParam();
  // The base scene already sets Adtimers to true. This appends a second key with the same name,
  // and the case with the timers off relies on the later key winning.
  StartWithoutInterstitials(std::string(R"(, "Adtimers": )") + (c.adtimers ? "true" : "false"));
  Facade().PlayIntAd();  // the first request of a run is never dropped
  ASSERT_TRUE(Frozen());
  float first = Ads().lastAdCallTime;
  // The clock has to run again first: game time stands still while frozen, and a leftover freeze
  // would look like an accepted second request.
  ASSERT_TRUE(RunUntil([&] { return !Frozen(); }));
  // The gap counts from the stamp the manager stored, not from the end of the freeze, and can
  // overshoot by up to a frame.
  ASSERT_TRUE(RunUntil([&] { return Time::time - first >= c.gap; }));
  Facade().PlayIntAd();
  EXPECT_EQ(Frozen(), c.secondAccepted);
  // A dropped request must leave the stamp alone, or repeated requests would keep pushing the end
  // of the cooldown away.
  EXPECT_EQ(Ads().lastAdCallTime != first, c.secondAccepted);
}

// The first and last cases bracket the cooldown: still closed at 3 s, over by about 5.05 s. The
// middle case repeats the 3 s gap with the timers off, which ties the drop to that switch.
INSTANTIATE_TEST_SUITE_P(Cases, CooldownTest,
                         ::testing::Values(CooldownCase{true, 3.0f, false}, CooldownCase{false, 3.0f, true},
                                           CooldownCase{true, 5.05f, true}),
                         [](const auto& test) {
                           return std::string(test.param.adtimers ? "Timers" : "NoTimers") + "_Gap" + ParamName(test.param.gap);
                         });

TEST_F(AdsManagerTest, RemoveAdsStopsInterstitialsButNotRewardedAds) {
  StartAds();
  Seconds(2);
  // Written after the launch, so the request has to read the stored key itself; a value cached at
  // start-up would let the interstitial through.
  PlayerPrefs::SetInt("RemoveAds", 1);
  Facade().PlayIntAd();
  EXPECT_FALSE(Frozen());
  EXPECT_FALSE(Child("Ads/Loading")->activeSelf());

  int rewards = 0;
  Ads().ShowRewardedWithLoading([&] { ++rewards; }, false);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(Child("Ads/Loading")->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return rewards == 1 && !Frozen(); }));
  EXPECT_EQ(Count("max", "rewarded", "shown"), 1);
  EXPECT_EQ(Count("", "interstitial", "shown"), 0);
}

TEST_F(AdsManagerTest, WithTheMasterSwitchOffAnInterstitialRequestOnlyAsksForTheRemoteRetry) {
  StartAds({}, R"(, "adSwitchFirebase": false)");
  // Gives the retry a component to reach, marked as not yet applied. The next test marks it as
  // applied and expects no further check.
  RemoteConfigDone(false);
  int before = RetriesAsked();
  Facade().PlayIntAd();
  EXPECT_EQ(RetriesAsked(), before + 1);
  EXPECT_FALSE(Frozen());
  // Longer than the loading delay, so an ad that was merely postponed would be in the ledger by
  // now.
  Seconds(6);
  EXPECT_EQ(Count("", "interstitial", "shown"), 0);
}

TEST_F(AdsManagerTest, AnAppliedRemoteConfigurationIsNotFetchedAgain) {
  StartWithoutInterstitials();
  RemoteConfigDone(true);
  int before = RetriesAsked();
  Facade().PlayIntAd();
  EXPECT_EQ(RetriesAsked(), before);
  EXPECT_TRUE(Frozen());
}

TEST_F(AdsManagerTest, MaxInterstitialLoadRetriesDoubleUpToSixtyFourSecondsAndResetAfterASuccess) {
  // With no latency a refusal comes back at once, so the time between two requests is the retry
  // wait alone.
  StartAds({{"max.interstitial", "fill=no"}, {"max.interstitial", "latency=0"}});
  auto requestTimes = [&] {
    std::vector<double> t;
    for (const auto& e : Sandboxes::Ledger().Entries())
      if (e.network == "max" && e.format == "interstitial" && e.event == "request") t.push_back(e.realTime);
    return t;
  };
  // Eight requests enclose seven waits: 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, just inside the
  // limit of 200.
  ASSERT_TRUE(RunUntil([&] { return requestTimes().size() >= 8; }, 200));
  std::vector<double> t = requestTimes();
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(t[i + 1] - t[i], waits[i], 0.05) << "wait " << i + 1;

  Knob("max.interstitial", "fill=yes");
  // The pending retry is at most 64 s away, so 70 s are enough for it to run and find the fill.
  ASSERT_TRUE(RunUntil([&] { return Count("max", "interstitial", "loaded") == 1; }, 70));
  EXPECT_EQ(Ads().retryAttempt, 0);
  Knob("max.interstitial", "fill=no");
  size_t before = requestTimes().size();
  Ads().LoadMaxInterstitial();
  // The two requests are the direct one and its first retry. Had the success not reset the
  // back-off, that retry would come after 64 s and miss this limit.
  ASSERT_TRUE(RunUntil([&] { return requestTimes().size() >= before + 2; }, 30));
  t = requestTimes();
  EXPECT_NEAR(t[before + 1] - t[before], 2.0, 0.05);
}

struct FallbackCase {
  bool allowed;
  int rewards;
  int interstitialsShown;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << (c.allowed ? "fallback allowed" : "fallback refused"); }

class RewardedFallbackTest : public AdsManagerTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(RewardedFallbackTest, WithoutAnyRewardedAdTheFallbackRewardsOnceAndShowsAnInterstitial) {
  // No network has a rewarded ad, which leaves only the fallback. MAX refuses interstitials too,
  // so the fallback's ad must come from AdMob, where the count below looks for it. With the
  // fallback refused, the request pays and shows nothing but must still release the clock.
  StartAds({{"max.rewarded", "fill=no"}, {"admob.rewarded", "fill=no"}, {"max.interstitial", "fill=no"}});
  Seconds(2);
  int rewards = 0;
  Ads().ShowRewardedWithLoading([&] { ++rewards; }, GetParam().allowed);
  Seconds(10);
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(Count("admob", "interstitial", "shown"), GetParam().interstitialsShown);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedFallbackTest,
                         ::testing::Values(FallbackCase{true, 1, 1}, FallbackCase{false, 0, 0}),
                         [](const auto& test) { return test.param.allowed ? "FallbackAllowed" : "FallbackRefused"; });

TEST_F(AdsManagerTest, TwoAppOpenBlocksThreeSecondsApartKeepTheGateClosedUntilFiveSecondsAfterTheSecond) {
  StartAds();
  Seconds(6);  // past the block of the launch's app-open load
  ASSERT_TRUE(Ads().AppOpenGateOpen());
  Ads().CanShowAppOpenAfterDelay(false);
  Seconds(3);
  Ads().CanShowAppOpenAfterDelay(false);
  // AppOpenCalls counts the blocks still running. The first runs from 0 to 5 s and the second from
  // 3 to 8 s, so one is left at 5.1 s and none at 8.1 s. A plain flag cleared by the first block
  // would open the gate too early.
  Seconds(2.1);  // 5.1 s after the first block
  EXPECT_FALSE(Ads().AppOpenGateOpen());
  EXPECT_EQ(Ads().AppOpenCalls, 1);
  Seconds(3);  // 5.1 s after the second
  EXPECT_TRUE(Ads().AppOpenGateOpen());
  EXPECT_EQ(Ads().AppOpenCalls, 0);
}

TEST_F(AdsManagerTest, WithoutAConnectionTheFirstInterstitialFreezesBehindThePanelAndTheSecondUnfreezesAtOnce) {
  StartAds({}, R"(, "Adtimers": false)");
  Seconds(2);
  // Cut only after the launch loads have had time to finish, so that the zero shown ads at the end
  // come from the connection check and not from a lack of ads.
  Device::internetReachability = NetworkReachability::NotReachable;
  Facade().PlayIntAd();
  EXPECT_TRUE(Child("Ads/NoInternet")->activeSelf());
  Seconds(5);
  EXPECT_TRUE(Frozen());
  Ads().HideNoInternetPanel();
  EXPECT_EQ(Time::timeScale, 1.0f);

  Time::timeScale = 0.0f;  // paused before the second request: closing still sets 1
  Facade().PlayIntAd();
  EXPECT_FALSE(Child("Ads/NoInternet")->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(3);
  EXPECT_EQ(Count("", "", "shown"), 0);
}

TEST_F(AdsManagerTest, WithoutAConnectionEveryRewardedRequestShowsThePanelUntilAButtonIsPressed) {
  StartAds();
  Seconds(2);
  Device::internetReachability = NetworkReachability::NotReachable;
  // Two rounds, because an interstitial request opens the panel only the first time, whereas a
  // rewarded request must open it again.
  for (int round = 0; round < 2; ++round) {
    int rewards = 0;
    // The fallback is allowed here and still must not pay: the connection is checked before any
    // reward is considered.
    Ads().ShowRewardedWithLoading([&] { ++rewards; }, true);
    EXPECT_TRUE(Child("Ads/NoInternet")->activeSelf());
    Seconds(5);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(rewards, 0);
    Ads().OpenWiFiSettings();
    EXPECT_FALSE(Child("Ads/NoInternet")->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
  }
  EXPECT_EQ(Sandboxes::Android().Started(), (std::vector<std::string>{"android.settings.WIFI_SETTINGS", "android.settings.WIFI_SETTINGS"}));
}

// Closing the panel must not depend on the settings screen opening, or the player would stay
// frozen behind it.
TEST_F(AdsManagerTest, AFailingWiFiSettingsCallStillClosesThePanel) {
  StartAds();
  Seconds(2);
  Sandboxes::Android().fail = true;
  Device::internetReachability = NetworkReachability::NotReachable;
  Ads().ShowRewardedWithLoading(nullptr, false);
  Ads().OpenWiFiSettings();
  EXPECT_FALSE(Child("Ads/NoInternet")->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(Logged("Failed to open Wi-Fi settings on Android: No Activity found"));
}

class ClockRestoreTest : public AdsManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ClockRestoreTest, TheClockComesBackToItsValueBeforeTheRequest) {
  StartAds();
  Seconds(2);
  Time::timeScale = GetParam();
  AudioListener::volume = 0.4f;
  Facade().PlayIntAd();
  // In the case that starts at 0 this holds even before the request, so only the other two values
  // prove the freeze.
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(Child("Ads/Loading/Status")->GetComponent<Text>()->text, "Loading AD");
  // Just past the half-second loading delay. The text changes although the time scale is 0, so the
  // delay cannot be running on scaled game time.
  Seconds(0.55);
  EXPECT_EQ(Child("Ads/Loading/Status")->GetComponent<Text>()->text, "Back To Game");
  Seconds(10);
  EXPECT_EQ(Count("max", "interstitial", "shown"), 1);
  EXPECT_FLOAT_EQ(Time::timeScale, GetParam());
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f);
  EXPECT_FALSE(Child("Ads/Loading")->activeSelf());
}

// A game that was already paused (0) must stay paused after the ad, and a slow one (0.05) must not
// be taken for a paused one or reset to 1.
INSTANTIATE_TEST_SUITE_P(Cases, ClockRestoreTest, ::testing::Values(1.0f, 0.0f, 0.05f),
                         [](const auto& test) { return "TimeScale" + ParamName(test.param); });

TEST_F(AdsManagerTest, ASecondRequestWhileWaitingServesTheLatestKindAndStillRestoresTheClock) {
  StartAds();
  Seconds(2);
  int rewards = 0;
  Facade().PlayIntAd();
  Seconds(0.2);
  Ads().ShowRewardedWithLoading([&] { ++rewards; }, false);
  // The second request arrives while the clock is already at 0. Saving that 0 over the stored 1
  // would make the later restore keep the game frozen.
  EXPECT_FLOAT_EQ(Ads().CurrentTimeScale, 1.0f);
  Seconds(25);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Count("max", "rewarded", "shown"), 1);
  EXPECT_EQ(Count("", "interstitial", "shown"), 0);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(AdsManagerTest, ARequestDuringTheClosingHoldDoesNotLeaveTheGameFrozen) {
  StartWithoutInterstitials(R"(, "Adtimers": false)");
  Facade().PlayIntAd();
  Seconds(0.6);  // delayed show done; the 0.3 s hold still runs
  ASSERT_TRUE(Frozen());
  // The first request reaches its show at about 0.5 s and holds until about 0.8 s, so this one
  // lands at 0.6 s with the clock at 0. It must not take that 0 as the value to return to, nor may
  // the two endings leave the panel open.
  Facade().PlayIntAd();
  Seconds(2);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(Child("Ads/Loading")->activeSelf());
}

TEST_F(AdsManagerTest, RewardsArriveOnceWhateverOrderAndRepetitionTheNetworksUse) {
  for (const char* net : {"max", "admob"}) {
    SCOPED_TRACE(net);
    // Reordering lets the close arrive before the reward, so the manager can neither forget the
    // request at the close nor pay at both reports.
    std::vector<std::pair<std::string, std::string>> knobs{{std::string(net) + ".rewarded", "order=reordered"},
                                                           {std::string(net) + ".rewarded", "duplicate=yes"}};
    // MAX is served first when it has a rewarded ad, so AdMob gets its turn only if MAX has none.
    if (std::string(net) == "admob") knobs.push_back({"max.rewarded", "fill=no"});
    // StartAds builds the new engine before the assignment destroys the old one; without this
    // reset two engines would exist at once.
    engine.reset();
    StartAds(knobs);
    Seconds(2);
    int rewards = 0;
    Ads().ShowRewardedWithLoading([&] { ++rewards; }, true);
    Seconds(25);
    EXPECT_EQ(Count(net, "rewarded", "reward"), 2);  // the network did report it twice
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::timeScale, 1.0f);
  }
}

TEST_F(AdsManagerTest, AFullScreenAdPausesTheAppWhileItIsUpAndTheResumeShowsNoAppOpenAd) {
  StartAds();
  Seconds(6);
  Facade().PlayIntAd();
  Seconds(0.6);
  EXPECT_TRUE(engine->IsAppPaused());
  float gameTime = Time::unscaledTime;
  Seconds(2);
  EXPECT_FLOAT_EQ(Time::unscaledTime, gameTime);  // no frame runs behind the ad
  Seconds(5);
  EXPECT_FALSE(engine->IsAppPaused());
  // Closing the ad resumes the app just as a return from the background does; the closed gate is
  // what keeps an app-open ad from following.
  EXPECT_EQ(Count("", "appopen", "shown"), 0);

  Seconds(6);  // the gate reopens; a real return from the background shows one
  engine->SetAppPaused(true);
  engine->SetAppPaused(false);
  Frames(2);
  EXPECT_EQ(Count("admob", "appopen", "shown"), 1);
}

TEST_F(AdsManagerTest, LaunchRunsConsentInitialisesBothNetworksAndPreloads) {
  StartAds({}, R"(, "UsePreLoadRewarded": true)");
  Seconds(2);
  EXPECT_TRUE(Sandboxes::AdMob().Initialized());
  EXPECT_TRUE(Sandboxes::AdMob().EventsOnMainThread());
  EXPECT_EQ(Sandboxes::Max().SdkKey(), "key-1");
  auto loaded = [](const std::string& unit) {
    for (const auto& e : Sandboxes::Ledger().Entries())
      if (e.network == "admob" && e.unit == unit && e.event == "loaded") return true;
    return false;
  };
  for (const char* unit : {"i1", "i2", "rw", "ao"}) EXPECT_TRUE(loaded(unit)) << unit;
  // Unit 3 has an empty id: it is asked for all the same, and the network refuses it as an
  // invalid request, which the manager logs like any failed load.
  EXPECT_EQ(Count("admob", "interstitial", "request"), 3);
  EXPECT_EQ(Count("admob", "interstitial", "load-failed"), 1);
  for (const auto& e : Sandboxes::Ledger().Entries()) {
    if (e.network != "admob" || e.event != "load-failed") continue;
    // Each failed AdMob load is compared, so a failure of another unit breaks the test too.
    // Nothing stands before the bar because the unit id is empty.
    EXPECT_EQ(e.unit + "|" + e.outcome, "|Invalid request: the ad unit id is empty.");
  }
  EXPECT_EQ(Ads().admobInterstitial3, nullptr);
  EXPECT_EQ(Count("admob", "rewardedinterstitial", "request"), 0);
  EXPECT_EQ(Count("max", "interstitial", "loaded"), 1);
  EXPECT_EQ(Count("max", "rewarded", "loaded"), 1);
  EXPECT_EQ(Count("max", "appopen", "request"), 0);  // only the start-up app-open operation sets it up
  EXPECT_EQ(Ads().maxID.InterstitialadUnitId, "max-i");
}

TEST_F(AdsManagerTest, TestModeReplacesEveryAdMobUnitBySampleIds) {
  StartAds({}, R"(, "TestAd": true)");
  Frames(2);
  // This id is blank in the scene, so test mode fills in missing ids as well as replacing set
  // ones.
  EXPECT_EQ(Ads().admobInterstitialAdUnitId3, AdsManager::TEST_INTERSTITIAL_ID);
  EXPECT_EQ(Ads().admobMediumRectAdUnitId, AdsManager::TEST_BANNER_ID);
  EXPECT_EQ(Ads().admobAppOpenAdUnitId, AdsManager::TEST_APP_OPEN_ID);
  EXPECT_EQ(Ads().maxID.RewardadUnitId, "max-rw");
  EXPECT_EQ(Count("admob", "interstitial", "request"), 3);
}

TEST_F(AdsManagerTest, ConsentErrorsAreLoggedAndDoNotStopAdLoading) {
  RegisterAllTypes();
  // Must be written before StartAds, which launches the engine and with it the consent step.
  assets.Write("sandbox/ads.json", R"({"consent": {"updateError": 7}})");
  StartAds();
  Seconds(2);
  EXPECT_TRUE(Logged("FormError(code=7, message=Consent information update failed.) Consent information update failed. 7"));
  EXPECT_GT(Count("admob", "interstitial", "loaded"), 0);
}

TEST_F(AdsManagerTest, ASecondAdManagerInALaterSceneRemovesItself) {
  StartAds();
  Frames(2);
  AdsManager* first = &Ads();
  GameObject* copy = GameObject::Create("Copy");
  copy->AddComponent<AdsManager>();
  // The removal needs a frame to take effect, and it takes the whole object, not only the
  // component.
  Frames(1);
  EXPECT_EQ(&Ads(), first);
  EXPECT_EQ(GameObject::Find("Copy"), nullptr);
}

TEST_F(AdsManagerTest, APlayerWhoRemovedAdsSeesNoAppOpenAdAndNoFallbackInterstitial) {
  StartAds({{"max.rewarded", "fill=no"}, {"admob.rewarded", "fill=no"}});
  Seconds(6);
  // Without a loaded ad and an open gate, the zero at the end would prove nothing about the
  // removed ads.
  ASSERT_TRUE(Ads().admobAppOpenAd && Ads().AppOpenGateOpen());
  Facade().RemoveAllAds();
  Ads().ShowAdMobAppOpen();
  engine->SetAppPaused(true);
  engine->SetAppPaused(false);
  int rewards = 0;
  Ads().ShowRewardedWithLoading([&] { ++rewards; }, true);
  Seconds(10);
  EXPECT_EQ(rewards, 1);  // the fallback still pays
  EXPECT_EQ(Count("", "", "shown"), 0);
}

TEST_F(AdsManagerTest, AnAdMobAdThatFailedToShowIsReplacedByANewLoad) {
  StartAds({{"max.interstitial", "fill=no"}, {"admob.interstitial", "outcome=failed"}, {"admob.appopen", "outcome=failed"}},
           R"(, "Adtimers": false)");
  Seconds(6);
  int interstitialLoads = Count("admob", "interstitial", "request");
  Facade().PlayIntAd();
  Seconds(2);
  EXPECT_EQ(Count("admob", "interstitial", "display-failed"), 1);
  // One more request, not three: only the unit that failed is loaded again.
  EXPECT_EQ(Count("admob", "interstitial", "request"), interstitialLoads + 1);
  ASSERT_TRUE(Ads().admobInterstitial);  // the new ad is held for the next request

  // Lets a five-second app-open block run out, so the next show reaches the network and fails
  // there.
  Seconds(6);
  int appOpenLoads = Count("admob", "appopen", "request");
  Ads().ShowAdMobAppOpen();
  Seconds(1);
  EXPECT_EQ(Count("admob", "appopen", "display-failed"), 1);
  EXPECT_EQ(Count("admob", "appopen", "request"), appOpenLoads + 1);
}

// Required consent is necessary but not sufficient: an unavailable form or a form error also
// leaves the count at 0, and the launch carries on.
TEST_F(AdsManagerTest, TheConsentFormIsShownOnlyWhileConsentIsRequired) {
  struct Case {
    const char* consent;
    int formsShown;
  } cases[] = {{R"({"status": "required"})", 1}, {R"({"status": "notrequired"})", 0},
               {R"({"status": "required", "formAvailable": false})", 0}, {R"({"status": "required", "formError": 5})", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.consent);
    engine.reset();
    assets.Write("sandbox/ads.json", std::string(R"({"consent": )") + c.consent + "}");
    StartAds();
    Seconds(1);
    EXPECT_EQ(Sandboxes::AdMob().ConsentFormsShown(), c.formsShown);
  }
}

TEST_F(AdsManagerTest, MaxShowsItsOwnConsentDialogOnlyWhenItReportsNoConsent) {
  for (bool consent : {true, false}) {
    engine.reset();
    assets.Write("sandbox/ads.json", std::string(R"({"maxUserConsent": )") + (consent ? "true" : "false") + "}");
    StartAds();
    Frames(2);
    EXPECT_EQ(Sandboxes::Max().ConsentDialogs(), consent ? 0 : 1);
  }
}
