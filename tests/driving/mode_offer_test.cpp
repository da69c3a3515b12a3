/*
 * Covers two notices shown while driving: the open world's timed offer of another mode and the
 * highway's wrong-way sign. An offer is opened by ShowPopup, counts down and, left alone, is
 * accepted, which stores the mode and loads the highway scene. A blocked offer tries again later.
 * The sign is tested by setting the car's velocity and calling its check directly.
 */
#include <gtest/gtest.h>
#include "ads/ads_manager.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "tests/driving/open_world_fixture.h"
#include "tests/support/highway_fixture.h"

namespace {
class ModeOfferTest : public OpenWorldFixture {};
class WrongWayTest : public HighwayFixture {};
}  // namespace

TEST_F(ModeOfferTest, TheCountdownLineCountsWholeSecondsAndAcceptingLoadsTheOfferedMode) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  game->ShowPopup();
  ASSERT_TRUE(game->isPopupActive);
  EXPECT_TRUE(game->popupPanel->activeSelf());
  // Fixed in place of the random draw, so the list of lines below is known.
  game->countdown = 9.5f;  // a draw between 8 and 10
  const char* const names[] = {"TimeAttack", "Bomb", "TillCrash"};
  EXPECT_EQ(game->modeText->text, names[static_cast<int>(game->currentMode)]);
  // Kept in a local because the game object goes away with its scene.
  const GameMode offered = game->currentMode;
  std::vector<std::string> lines;
  while (game->isPopupActive) {
    Frames(1);
    // Many frames show the same text; only changes are kept. Seconds are rounded up, so just under
    // 9.5 reads 10 and 0 appears only when time is up.
    if (lines.empty() || lines.back() != game->timerText->text) lines.push_back(game->timerText->text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"AUTO ACCEPTING IN 10 s", "AUTO ACCEPTING IN 9 s", "AUTO ACCEPTING IN 8 s",
                                             "AUTO ACCEPTING IN 7 s", "AUTO ACCEPTING IN 6 s", "AUTO ACCEPTING IN 5 s",
                                             "AUTO ACCEPTING IN 4 s", "AUTO ACCEPTING IN 3 s", "AUTO ACCEPTING IN 2 s",
                                             "AUTO ACCEPTING IN 1 s", "AUTO ACCEPTING IN 0 s"}));
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedModeIndex", -1), KT_GamePlayHandler::ModeIndexOf(offered));
  Seconds(6.0);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  // The old pointer belongs to the scene that was left, so the instance is fetched again.
  game = KT_GamePlayHandler::Instance();
  ASSERT_NE(game, nullptr);
  // In the order of the names above; TillCrash is played as the one-way mode.
  const Mode expected[] = {Mode::TimeAttack, Mode::Bomb, Mode::OneWay};
  EXPECT_EQ(game->mode, expected[static_cast<int>(offered)]);
}

TEST_F(ModeOfferTest, TwoOffersInARowNameDifferentModesAndBlockedOffersWaitTenSeconds) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 12; ++i) {
    // Read before ShowPopup, which may replace it.
    const int last = game->lastMode;
    game->ShowPopup();
    EXPECT_NE(static_cast<int>(game->currentMode), last);
    // The offer has to be closed before the next one can be drawn.
    game->AutoDecline();
    EXPECT_FALSE(game->isPopupActive);
  }
  vitals->FuelRefilling = true;
  game->ShowPopup();
  EXPECT_FALSE(game->isPopupActive);
  Seconds(9.8);
  EXPECT_FALSE(game->isPopupActive);
  // Cleared at 9.8 s, just before the retry at 10 s, which then finds nothing in the way.
  vitals->FuelRefilling = false;
  Seconds(0.4);
  EXPECT_TRUE(game->isPopupActive);
}

TEST_F(ModeOfferTest, TheFirstOfferComesCallTimeIntSecondsAfterTheSpawn) {
  LoadOpenWorld(0, false, 5);
  ASSERT_NE(game, nullptr);
  EXPECT_FLOAT_EQ(game->popupDelay, 5.0f);
  // The offer is due at 5 s: it is absent at 4.8 s and open at 5.2 s.
  Seconds(4.8);
  EXPECT_FALSE(game->isPopupActive);
  Seconds(0.4);
  EXPECT_TRUE(game->isPopupActive);
}

// The road direction's boundary is a right angle: across it the dot product changes sign.
TEST_F(WrongWayTest, TheWarningFollowsTheSignOfTheRoadDirectionAndIgnoresCrawling) {
  Load(0);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->rb);
  game->OneTimePressed = true;  // no forced cruise
  struct Case {
    Vector3 velocity;
    bool wrong;
  };
  // The road runs along +z, so the sign of z decides. Even (5, 0, -0.01), almost straight across,
  // counts as against it.
  const Case cases[] = {{{0, 0, -5}, true},       {{5, 0, -0.01f}, true}, {{5, 0, 0.01f}, false},
                        {{0.5f, 0, -0.5f}, false},  // below 1 m/s: unchanged
                        {{-5, 0, -0.01f}, true},  {{-5, 0, 0}, true},     {{0, 0, 5}, false}};
  // Carries the last state along, because a crawling car must leave the sign as it was.
  bool shown = false;
  for (const Case& c : cases) {
    game->rb->velocity = c.velocity;
    game->checkWrongDirection();
    // For (0.5, 0, -0.5) the squared speed is 0.5, below 1, so the earlier state is expected.
    const bool expected = c.velocity.SqrMagnitude() < 1.0f ? shown : c.wrong;
    if (c.velocity.x == -5 && c.velocity.z == 0) {  // exactly across the road: not against it
      EXPECT_FALSE(game->WrongWayIndicator->activeSelf());
      shown = false;
      continue;
    }
    EXPECT_EQ(game->WrongWayIndicator->activeSelf(), expected) << c.velocity.x << ", " << c.velocity.z;
    shown = expected;
  }
  // Once the run is over, driving against the road no longer raises the sign.
  game->gameover = true;
  game->rb->velocity = {0, 0, -5};
  game->checkWrongDirection();
  EXPECT_FALSE(game->WrongWayIndicator->activeSelf());
}
