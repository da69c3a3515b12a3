/*
 * Checks the names, console lines and start-up calls that the analytics components produce. One
 * boot scene holds both the event component and the Solar starter, so each test begins with both
 * in place, calls the component through its static instance, and reads back the sandbox's events
 * and the console. Level and plain events are sent to analytics, design events only reach the
 * console, and the ad bindings have no effect because the scene has no ad manager.
 */
#include <gtest/gtest.h>
#include <ostream>
#include "analytics/fire_base_event.h"
#include "analytics/solar_engine_init.h"
#include "runtime/sandbox/sandboxes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/param_name.h"

namespace {
class AnalyticsEventsTest : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine({{"Boot", R"({"objects": [
      {"name": "Events", "components": [{"type": "FireBase_Event"}, {"type": "SolarEngineInit", "AppKey": "key-7"}]}]})"}});
  }
  FireBase_Event& Events() { return *FireBase_Event::instance; }
  RecordRing<AnalyticsEvent>::Window Sent() { return Sandboxes::Analytics().Events(); }
  // Counts whole-message matches, so a line with extra text before or after does not count.
  int Lines(const std::string& exact) {
    int n = 0;
    for (const auto& e : ConsoleLog::Entries()) n += e.message == exact;
    return n;
  }
};

struct LevelCase {
  // A member pointer lets one test body cover the four level methods, which share this signature.
  void (FireBase_Event::*log)(const std::string&, int);
  const char* mode;
  int number;
  const char* event;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.event; }

class LevelEventTest : public AnalyticsEventsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelEventTest, TheNameJoinsPrefixModeAndNumber) {
  const LevelCase& c = GetParam();
  (Events().*c.log)(c.mode, c.number);
  // Stops the test before Sent()[0] is read from an empty window.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].name, c.event);
  EXPECT_TRUE(Sent()[0].parameters.empty());
}

// The name is prefix, mode, the word Level and the number, joined by underscores: "Bomb" and 12
// give LevelFail_Bomb_Level_12. Mode and number go in unchanged, so a space, a zero or a minus
// sign survives.
INSTANTIATE_TEST_SUITE_P(
    Names, LevelEventTest,
    ::testing::Values(LevelCase{&FireBase_Event::MissionOrLevelStartedEventLog, "OneWay", 3, "LevelStarted_OneWay_Level_3"},
                      LevelCase{&FireBase_Event::MissionOrLevelFailEventLog, "Bomb", 12, "LevelFail_Bomb_Level_12"},
                      LevelCase{&FireBase_Event::MissionOrLevelCompletedEventLog, "TimeAttack", 0, "LevelComplete_TimeAttack_Level_0"},
                      LevelCase{&FireBase_Event::MissionOrLevelPauseEventLog, "Open World", -4, "LevelPaused_Open World_Level_-4"}),
    [](const auto& p) { return ParamName(p.param.event); });

TEST_F(AnalyticsEventsTest, LogFbEventSendsOnceAndWritesOneDesignLine) {
  // Start-up may already have written lines, so the test measures growth instead of a total.
  size_t before = ConsoleLog::Entries().size();
  Events().Log_FB_Event("RewardGranted");
  EXPECT_EQ(Sandboxes::Analytics().Count("RewardGranted"), 1);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(ConsoleLog::Entries().size(), before + 1);
  EXPECT_EQ(Lines("Design event logged: RewardGranted"), 1);
}

TEST_F(AnalyticsEventsTest, DesignEventsAreOnlyLogged) {
  Events().LogDesignEvent("Shop");
  // The overload with a value writes the same line as the one without; 2.5 does not appear in it,
  // which is why the count below is 2.
  Events().LogDesignEvent("Shop", 2.5f);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Lines("Design event logged: Shop"), 2);
}

TEST_F(AnalyticsEventsTest, TheAdBindingsDoNothingWithoutAManager) {
  size_t ledger = Sandboxes::Ledger().Entries().size();
  Events().Intser();
  Events().TopBan();
  Events().Mrec();
  Events().AppOpenStart();
  Events().hideallads();
  Events().rew();
  // Gives work that a binding might have put off to a later frame time to show up before the
  // ledger is compared.
  Frames(120);
  EXPECT_EQ(Sandboxes::Ledger().Entries().size(), ledger);
  EXPECT_TRUE(Sent().empty());
}

// A second component must not take over the instance, and the first one's object sits in the
// persistent scene, which is what carries it through scene loads.
TEST_F(AnalyticsEventsTest, TheFirstComponentStaysRegisteredAndSurvivesSceneLoads) {
  FireBase_Event* first = &Events();
  GameObject::Create("Later")->AddComponent<FireBase_Event>();
  EXPECT_EQ(FireBase_Event::instance.Get(), first);
  EXPECT_EQ(first->gameObject->SceneHandle(), engine->PersistentSceneHandle());
}

TEST_F(AnalyticsEventsTest, SendNeedsNoComponent) {
  FireBase_Event::Send("TillCrashModeClick");
  EXPECT_EQ(Sandboxes::Analytics().Count("TillCrashModeClick"), 1);
}

// The starter makes two calls with the same key, a pre-initialisation and then the real one with
// its configuration.
TEST_F(AnalyticsEventsTest, SolarEngineStartsWithTheAppKeyAndLogsItsCallbacks) {
  Frames(3);
  const auto& calls = Sandboxes::Solar().InitCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].preInit);
  EXPECT_EQ(calls[0].appKey, "key-7");
  EXPECT_FALSE(calls[1].preInit);
  EXPECT_EQ(calls[1].appKey, "key-7");
  EXPECT_TRUE(calls[1].config.logEnabled);
  EXPECT_FALSE(calls[1].config.isDebugModel || calls[1].config.isGDPRArea || calls[1].config.isCoppaEnabled ||
               calls[1].config.isKidsAppEnabled || calls[1].config.disableRecordLog);
  EXPECT_TRUE(calls[1].remoteConfig.enabled);
  EXPECT_EQ(calls[1].remoteConfig.mergeType, SolarRemoteConfigMergeType::Default);
  EXPECT_TRUE(calls[1].remoteConfig.customIDProperties.empty());
  EXPECT_EQ(Lines("initialization Success: 0"), 1);
  EXPECT_EQ(Lines("attSuccessCallback =" + Sandboxes::Solar().attribution), 1);
}

TEST_F(AnalyticsEventsTest, AnAttributionErrorIsLoggedWithItsCode) {
  Frames(3);  // the scene's own start-up, with the default answers
  // Changed only after the first start-up has finished, so the counts of 1 below belong to the
  // second component's start.
  Sandboxes::Solar().attributionError = 1003;
  Sandboxes::Solar().initCode = 7;
  GameObject::Create("Again")->AddComponent<SolarEngineInit>()->AppKey = "key-8";
  Frames(3);
  EXPECT_EQ(Lines("errorCode = 1003"), 1);
  EXPECT_EQ(Lines("initialization Success: 7"), 1);
}
}  // namespace
