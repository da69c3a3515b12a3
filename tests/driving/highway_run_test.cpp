/*
 * Plays highway runs from the spawn to the results and checks what ends them, what they score and
 * what they pay. A test loads a scene in a chosen mode, sets fields of the driven car's handler to
 * bring it near the event of interest, and then steps the engine so that the game's own updates
 * carry it over. Crashes are fed straight to OnCollisionEnter with a built collision. The end of a
 * run passes from the handler to the game over panel, which credits the money, so the panel is
 * read only after some time has run.
 */
#include <gtest/gtest.h>
#include <climits>
#include "driving/kt_game_over_panel.h"
#include "platform/driving_template.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/collision.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "tests/support/highway_fixture.h"
#include "vitals/kt_pedal_button.h"

namespace {
// A head-on hit by a traffic car at `impact` m/s.
Collision TrafficHit(float impact) {
  // The relative velocity and the normal point the same way, so the part along the normal is the
  // full impact: (0, 0, -20) on (0, 0, -1) gives 20.
  Collision c;
  c.relativeVelocity = Vector3(0, 0, -impact);
  ContactPoint p;
  p.normal = Vector3(0, 0, -1);
  c.contacts = {p, p};
  // The layer comes from the settings the game uses, so the hit counts as one by traffic.
  c.layer = DrivingTemplate::Get().Settings().trafficLayer;
  return c;
}

class HighwayRunTest : public HighwayFixture {};
}  // namespace

TEST_F(HighwayRunTest, ControlComesOneFrameAfterTheSpawnAndTheCarCruisesUntilTheFirstPress) {
  Load(0);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->player);
  EXPECT_TRUE(game->gameStarted);
  EXPECT_EQ(game->mode, Mode::OneWay);
  Seconds(0.5);
  ASSERT_TRUE(game->rb);
  // The cruise is expected at 20 / 1.45, about 13.8 m/s, with no pedal touched.
  EXPECT_NEAR(game->rb->velocity.z, 20.0f / 1.45f, 0.2f);
  EXPECT_FALSE(game->OneTimePressed);
  game->GasBtn->OnPress();
  EXPECT_TRUE(game->OneTimePressed);
}

TEST_F(HighwayRunTest, OnlyTwoWayBringsOncomingTrafficInTheLanesAtOrLeftOfTheCentre) {
  for (int mode : {0, 1, 2, 3}) {
    Load(mode);
    auto* traffic = FindObjectOfType<HighwayTraffic>();
    ASSERT_NE(traffic, nullptr);
    // Positions are noted before the clock runs, because the direction of travel is judged by the
    // change in z.
    std::vector<std::pair<TrafficCar*, float>> startZ;
    for (const auto& ref : traffic->Cars()) startZ.emplace_back(ref.Get(), ref->transform->Position().z);
    ASSERT_FALSE(startZ.empty());
    Seconds(1.0);
    int oncoming = 0;
    for (auto [car, z] : startZ) {
      const float x = traffic->lanes[static_cast<size_t>(car->lane)];
      const float dz = car->transform->Position().z - z;
      // Mode 1 is the two-way road. A lane exactly at the centre, x = 0, counts as oncoming.
      EXPECT_EQ(car->oncoming, mode == 1 && x <= 0) << "mode " << mode << ", " << car->gameObject->name;
      oncoming += car->oncoming;
      // The flag has to agree with the real movement: oncoming cars lose z, and the others must
      // not.
      EXPECT_EQ(dz < 0.0f, car->oncoming) << "mode " << mode << ", " << car->gameObject->name << " moved " << dz;
    }
    if (mode == 1) {
      // Without this the test would pass even if no car had been placed in an oncoming lane.
      EXPECT_GT(oncoming, 0);
    }
  }
}

TEST_F(HighwayRunTest, FullHealthEndsOnTheFourthCrashAt120AndTheThirdAt160) {
  struct Case {
    float kmh;
    int crashes;
  };
  // A run starts with 100 health. If each hit at one speed costs the same, ending on the fourth at
  // 120 means at least 25 but less than 33.4 a hit, and ending on the third at 160 means at least
  // 33.3 but less than 50.
  for (Case c : {Case{120, 4}, Case{160, 3}}) {
    Load(0);
    KT_PlayerHandler* h = Handler();
    ASSERT_NE(h, nullptr);
    int crashes = 0;
    // The limit of 10 stops the loop if damage is never done; the count below then fails.
    while (!h->gameOver && crashes < 10) {
      // Set again before each hit, so that the crashes are all taken at the same speed.
      h->speed = c.kmh;
      Collision hit = TrafficHit(20.0f);
      h->OnCollisionEnter(hit);
      ++crashes;
    }
    EXPECT_EQ(crashes, c.crashes) << c.kmh << " km/h";
    // Health stops at exactly 0, even when the last hit costs more than was left.
    EXPECT_EQ(h->currenthealth, 0.0f);
  }
}

TEST_F(HighwayRunTest, ACrashBelowTheThresholdResetsTheComboButDoesNoDamage) {
  Load(0);
  KT_PlayerHandler* h = Handler();
  h->combo = 3;
  h->speed = 150;
  Collision soft = TrafficHit(9.0f);
  // Replaces the 9 given above: the impact under test is 9.5 m/s.
  soft.relativeVelocity = Vector3(0, 0, -9.5f);
  h->OnCollisionEnter(soft);
  EXPECT_EQ(h->currenthealth, 100.0f);
  Collision glancing = TrafficHit(12.0f);  // counts by its part along the normal...
  glancing.relativeVelocity = Vector3(0, 0, -12.0f);
  // Raised again so that the 0 checked below can only come from this second hit.
  h->combo = 3;
  h->speed = 50;  // ...but below 75 km/h costs nothing
  h->OnCollisionEnter(glancing);
  EXPECT_EQ(h->combo, 0);
  EXPECT_EQ(h->currenthealth, 100.0f);
}

TEST_F(HighwayRunTest, TheGameOverSequenceRunsInRealTimeWhileTheClockIsStopped) {
  Load(2);  // TimeAttack
  KT_PlayerHandler* h = Handler();
  // The fraction is dropped, not rounded: 12.9 is stored as 12.
  h->score = 12.9f;
  // Runs out within the 0.1 s stepped below, so the handler ends the run by itself.
  h->timeLeft = 0.05f;
  // Higher than the new score, which shows that the stored value is replaced regardless.
  PlayerPrefs::SetInt("bestScoreTimeAttack", 500);
  Seconds(0.1);
  ASSERT_TRUE(h->gameOver);
  // The panel has to open in this second although game time stands still; a wait in scaled time
  // would never finish.
  Seconds(1.0);
  EXPECT_EQ(Time::timeScale, 0.0f);  // the pause menu stopped the clock
  EXPECT_EQ(PlayerPrefs::GetInt("bestScoreTimeAttack", 0), 12);  // latest run, not the best
  EXPECT_EQ(PlayerPrefs::GetInt("TotalPlayedCount", 0), 1);
  auto* panel = FindObjectOfType<KT_GameOverPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->content->activeSelf());
  EXPECT_TRUE(game->gameover);
}

TEST_F(HighwayRunTest, TimeAttackClockCountsOnlyGameTime) {
  Load(2);
  KT_PlayerHandler* h = Handler();
  h->currenthealth = 1e9f;  // no crash ends this run
  h->timeLeft = 3.0f;
  Seconds(2.9);
  EXPECT_FALSE(h->gameOver);
  Time::timeScale = 0.0f;
  // Five stopped seconds must cost nothing: 3.0 - 2.9 leaves 0.1 before and after. The next 0.2 s
  // of running time then use it up.
  Seconds(5.0);
  EXPECT_FALSE(h->gameOver);
  EXPECT_NEAR(h->timeLeft, 0.1f, 0.03f);
  Time::timeScale = 1.0f;
  Seconds(0.2);
  EXPECT_TRUE(h->gameOver);
  // The clock stops at 0 and does not go negative.
  EXPECT_EQ(h->timeLeft, 0.0f);
}

namespace {
enum class RunEnd { Clock, Crash, Bomb };
const char* Name(RunEnd e) { return e == RunEnd::Clock ? "clock" : e == RunEnd::Crash ? "crash" : "bomb"; }

// Shares the means of ending a run, so that one test can pair them in any order.
class RunEndsOnceTest : public HighwayFixture {
 protected:
  // Brings on what would end a running run of a car with 10 health left: the clock at 0, a
  // crash, the bomb gauge at 0; then lets a few frames run.
  void Bring(RunEnd end, KT_PlayerHandler& h) {
    // A small rest instead of 0 lets the handler's own countdown cross the limit.
    if (end == RunEnd::Clock) h.timeLeft = 0.01f;
    if (end == RunEnd::Crash) {
      // A crash at 120 km/h costs more than the 10 health left.
      h.speed = 120;
      Collision hit = TrafficHit(20.0f);
      h.OnCollisionEnter(hit);
    }
    if (end == RunEnd::Bomb) {
      h.bombTriggered = true;  // the cruise is below 80 km/h: the gauge falls
      h.bombHealth = 0.01f;
    }
    Seconds(0.2);
  }
};
}  // namespace

TEST_F(RunEndsOnceTest, WhateverEndsTheRunAndWhateverArrivesAfterItItEndsOnceAndPaysOnce) {
  struct Case {
    int mode;
    RunEnd first, then;
  };
  // Each pair starts with an end that its mode allows and follows it with another, or with the
  // same again.
  for (Case c : {Case{2, RunEnd::Clock, RunEnd::Crash}, Case{2, RunEnd::Crash, RunEnd::Clock},
                 Case{3, RunEnd::Bomb, RunEnd::Crash}, Case{0, RunEnd::Crash, RunEnd::Crash}}) {
    std::string label = std::string(Name(c.first)) + " then " + Name(c.then) + " in mode " + std::to_string(c.mode);
    Load(c.mode);
    KT_PlayerHandler* h = Handler();
    ASSERT_NE(h, nullptr) << label;
    PlayerPrefs::SetInt("Currency", 1000);
    PlayerPrefs::SetInt("TotalPlayedCount", 4);
    // The count is held in the store and in the game object. Both start at 4, so one finished run
    // must give 5.
    game->totalPlayedCount = 4;
    h->nearMisses = 5;  // some money to credit
    h->currenthealth = 10;  // the next crash ends a running run
    int died = 0;
    // The event is static and outlives the scene. The callback holds a reference to `died`, so it
    // has to be removed before that variable goes out of scope.
    auto id = KT_PlayerHandler::OnPlayerDied.Add([&](KT_PlayerHandler*) { ++died; });
    Bring(c.first, *h);
    EXPECT_TRUE(h->gameOver) << label;
    // Taken between the two ends: whatever the second one changes would show against these values.
    const float health = h->currenthealth, gauge = h->bombHealth;
    Bring(c.then, *h);
    Seconds(2.0);
    KT_PlayerHandler::OnPlayerDied.Remove(id);
    EXPECT_EQ(died, 1) << label;
    EXPECT_EQ(h->currenthealth, health) << label << ": a crash after the end changes nothing";
    EXPECT_EQ(h->bombHealth, gauge) << label;
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPlayedCount", 0), 5) << label;
    auto* panel = FindObjectOfType<KT_GameOverPanel>();
    ASSERT_NE(panel, nullptr);
    // Money above 0 makes the next check count, since crediting nothing twice would look the same
    // as once.
    EXPECT_GT(panel->totalMoneyabc, 0) << label;
    EXPECT_EQ(PlayerPrefs::GetInt("Currency", 0), 1000 + panel->totalMoneyabc) << label;
  }
}

TEST_F(HighwayRunTest, ResultsShowTheRoundedDistanceAndFlooredMoneyAndCreditItOnce) {
  Load(0);
  KT_PlayerHandler* h = Handler();
  PlayerPrefs::SetInt("Currency", 1000);
  h->distance = 2.345f;
  // The other sources are set to zero so that only the distance pays.
  h->nearMisses = 0;
  h->highSpeedTotal = 0;
  h->opposideDirectionTotal = 0;
  h->OnGameOver(0);
  Seconds(1.2);
  auto* panel = FindObjectOfType<KT_GameOverPanel>();
  int mp = panel->totalDistanceMoneyMP();
  ASSERT_EQ(mp, 100);
  EXPECT_EQ(panel->totalDistance->text, "2.35");
  // At 100 per unit, 2.345 is worth 234.5 and is cut to 234, while the distance itself is shown
  // rounded as 2.35.
  EXPECT_EQ(panel->totalDistanceMoney->text, "234");
  EXPECT_EQ(panel->totalMoney->text, "234");
  EXPECT_EQ(panel->totalMoneyabc, 234);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency", 0), 1234);
  panel->AftyerRewVid();
  EXPECT_EQ(panel->RewTxt->text, "234");
  // Showing the reward text credits nothing more: 1000 + 234 stays 1234.
  EXPECT_EQ(PlayerPrefs::GetInt("Currency", 0), 1234);
}

TEST_F(HighwayRunTest, TheMoneyOfARunBeyondTheIntRangeSaturatesInsteadOfOverflowing) {
  Load(0);
  KT_PlayerHandler* h = Handler();
  PlayerPrefs::SetInt("Currency", 0);
  // At 100 per unit this would be 3,000,000,000, above the int maximum of 2,147,483,647.
  h->distance = 3e7f;  // each category alone at the int maximum...
  h->nearMisses = INT_MAX;
  h->highSpeedTotal = 1e9f;
  h->OnGameOver(0);
  Seconds(1.2);
  auto* panel = FindObjectOfType<KT_GameOverPanel>();
  EXPECT_EQ(panel->totalMoneyabc, INT_MAX);  // ...and their sum too
  EXPECT_EQ(PlayerPrefs::GetInt("Currency", 0), INT_MAX);
}

TEST_F(HighwayRunTest, StoredSelectionOutOfRangeStartsARunWithoutACrash) {
  // Neither mode 7 nor car 99 exists. The run falls back to usable values, and the bad car index
  // is warned about once.
  Load(7, 99);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->mode, Mode::OneWay);  // the scene's own mode
  ASSERT_TRUE(game->player);
  EXPECT_EQ(Warnings("stored car index 99"), 1);
  EXPECT_TRUE(game->gameStarted);
}

TEST_F(HighwayRunTest, NightAndRainScenesSwitchTheLowBeamsOn) {
  for (int scene : {3, 4}) {
    Load(0, 0, scene);
    ASSERT_TRUE(game->playerCarController);
    EXPECT_TRUE(game->playerCarController->lowBeamHeadLightsOn) << "scene " << scene;
  }
  // The counter-check: in scene 2 the low beams stay off.
  Load(0, 0, 2);
  EXPECT_FALSE(game->playerCarController->lowBeamHeadLightsOn);
}

TEST_F(HighwayRunTest, ANearMissNeedsStrictlyMoreThanTheScoringSpeed) {
  // Exactly at the threshold must not count; half a km/h above it must.
  for (float above : {0.0f, 0.5f}) {
    Load(0);
    const float threshold = static_cast<float>(DrivingTemplate::Get().Settings().minimumSpeedForGainScore);
    const float kmh = threshold + above;
    KT_PlayerHandler* h = Handler();
    ASSERT_NE(h, nullptr);
    GameObject* box = GameObject::Create("Passed");
    box->layer = DrivingTemplate::Get().Settings().trafficLayer;
    box->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 1.5f, 4.0f));
    auto place = [&](float side) {
      // Minus Right puts the box on the left. It is 1.8 m wide, so centred at 1.6 m its near side
      // is 0.7 m from COM.
      box->transform->SetPosition(h->COM->Position() - h->transform->Right() * side);
      Physics::SyncTransforms();  // a teleport in code, seen by this step's rays
      // Set right before each step, so both the sighting and the passing happen at the speed under
      // test.
      h->speed = kmh;
      engine->Step(1.0 / 50.0);
    };
    place(1.6f);  // beside the car, inside the 2 m ray
    EXPECT_EQ(h->currentTrafficCarNameLeft, "Passed");
    place(30.0f);  // gone
    EXPECT_EQ(h->currentTrafficCarNameLeft, "");
    EXPECT_EQ(h->nearMisses, kmh > threshold ? 1 : 0) << kmh << " km/h";
  }
}

TEST_F(HighwayRunTest, TimeAttackEndsAfterOneHundredSecondsOfGameTime) {
  Load(2);
  KT_PlayerHandler* h = Handler();
  h->currenthealth = 1e9f;  // crashes do not end this run
  // Just short of the limit; the 0.3 s below bring the total to 100.1 s.
  Seconds(99.8);
  EXPECT_FALSE(h->gameOver);
  Seconds(0.3);
  EXPECT_TRUE(h->gameOver);
}

TEST_F(HighwayRunTest, PassingCarsOnBothSidesAtOnceScoresTwoNearMissesInOneStep) {
  Load(0);
  KT_PlayerHandler* h = Handler();
  std::vector<std::pair<int, NearMissSide>> seen;
  // The callback writes to the local `seen`, so it is removed before the checks.
  auto id = KT_PlayerHandler::OnNearMiss.Add([&](KT_PlayerHandler*, int points, NearMissSide side) { seen.push_back({points, side}); });
  GameObject* boxes[2];
  for (int i = 0; i < 2; ++i) {
    boxes[i] = GameObject::Create(i ? "RightCar" : "LeftCar");
    boxes[i]->layer = DrivingTemplate::Get().Settings().trafficLayer;
    boxes[i]->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 1.5f, 4.0f));
  }
  auto place = [&](float side) {
    boxes[0]->transform->SetPosition(h->COM->Position() - h->transform->Right() * side);
    boxes[1]->transform->SetPosition(h->COM->Position() + h->transform->Right() * side);
    Physics::SyncTransforms();
    h->speed = 120;
    // A single step handles both sides, so the two misses have to come from the same update.
    engine->Step(1.0 / 50.0);
  };
  place(1.6f);
  place(30.0f);
  KT_PlayerHandler::OnNearMiss.Remove(id);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(100, NearMissSide::Left));
  // Left is reported first with 100 points. Right follows as the second of the combo and is worth
  // 133.
  EXPECT_EQ(seen[1], std::make_pair(133, NearMissSide::Right));
  EXPECT_EQ(h->maxCombo, 2);
}
