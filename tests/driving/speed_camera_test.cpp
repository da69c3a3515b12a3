/*
 * Sends the player's car past a speed camera in the open world and follows the result: the
 * too-slow or capture panel, the slow motion, the payment and the cool-down. Pass calls the
 * camera's trigger method itself, so no physical contact is needed, and Seconds then lets the
 * delayed panels open. The tests read the outcome from the game handler's panels, the time scale
 * and the stored Currency.
 */
#include <gtest/gtest.h>
#include "driving/check_speed.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/find.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "tests/driving/open_world_fixture.h"

namespace {
class SpeedCameraTest : public OpenWorldFixture {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests use game and camera
    // without checking them again.
    LoadOpenWorld(0);
    ASSERT_NE(game, nullptr);
    camera = FindObjectOfType<CheckSpeed>();
    ASSERT_NE(camera, nullptr);
  }
  // The driven car passes `camera` at `kmh`, as its trigger reports it.
  void Pass(float kmh) {
    GameObject* car = game->PlayerCar.Get();
    // The velocity is in metres per second: 120 km/h becomes about 33.3 along the car's forward
    // axis.
    car->GetComponent<Rigidbody>()->velocity = car->transform->Forward() * (kmh / 3.6f);
    camera->OnTriggerEnter(*car->GetComponent<BoxCollider>());
  }
  int Cash() const { return PlayerPrefs::GetInt("Currency", 0); }
  CheckSpeed* camera = nullptr;
};
}  // namespace

TEST_F(SpeedCameraTest, TheRequiredSpeedCapturesAndAHundredthBelowIsTooSlow) {
  camera->ReqSpeed = 120;
  // 119.99 rounds to 120, so this pass would wrongly capture if the camera compared rounded
  // speeds.
  Pass(119.99f);
  EXPECT_FALSE(game->SpeedCameraActive);
  Seconds(0.4);
  EXPECT_TRUE(game->speedTooLowPnl->activeSelf());
  Seconds(3.0);  // the camera's cool-down
  Pass(120.0f);
  EXPECT_TRUE(game->SpeedCameraActive);
  EXPECT_EQ(game->CaptrPnlreqspeed->text, "120");
  EXPECT_EQ(game->CaptrPnlcptrspeed->text, "120");
  Seconds(0.55);
  EXPECT_TRUE(game->SpeedCapturePanel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
}

TEST_F(SpeedCameraTest, ShownSpeedsRoundHalvesToEven) {
  EXPECT_EQ(CheckSpeed::ShownSpeed(120.5f), 120);
  EXPECT_EQ(CheckSpeed::ShownSpeed(121.5f), 122);
  EXPECT_EQ(CheckSpeed::ShownSpeed(120.49f), 120);
  // A float this large has no int value and converting it would be undefined, so the result is
  // capped at 100000.
  EXPECT_EQ(CheckSpeed::ShownSpeed(1e30f), 100000);
}

TEST_F(SpeedCameraTest, APlainClaimPaysTheRewardAndRestoresTheClock) {
  camera->Reward = 200;
  const int before = Cash();
  Pass(static_cast<float>(camera->ReqSpeed) + 10.0f);
  Seconds(0.6);
  ASSERT_FLOAT_EQ(Time::timeScale, 0.05f);
  game->OffSpeedCapture();
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(game->SpeedCapturePanel->activeSelf());
  EXPECT_EQ(Cash(), before + 200);
  EXPECT_EQ(game->RewardClaimed->text, "+ 200");
  game->OffSpeedCaptureWithDouble();  // a late reward of an earlier request finds nothing to pay
  EXPECT_EQ(Cash(), before + 200);
}

TEST_F(SpeedCameraTest, TheMultipliedClaimIsPaidOnceAndTheClockIsBackEvenWithoutTheAd) {
  camera->Reward = 200;
  const int before = Cash();
  Pass(static_cast<float>(camera->ReqSpeed) + 10.0f);
  Seconds(0.6);
  const int multiplier = game->RewardIncValue;
  // Either multiplier may come up, so the amounts below are computed from it: 200 becomes 600 or
  // 1000.
  ASSERT_TRUE(multiplier == 3 || multiplier == 5);
  EXPECT_EQ(game->SPeedCaptureRewardTxt->text, std::to_string(multiplier) + "X REWARD");
  // The outcome is set before the claim, because the claim is what requests the ad.
  RewardedOutcome(ShowOutcome::ClosedEarly);
  game->SpeedCameraClaimWithInc();  // the loading panel stops the clock for its moment
  Seconds(6.0);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "the ad manager puts back the clock it found";
  EXPECT_TRUE(game->SpeedCapturePanel->activeSelf()) << "nothing paid, the plain claim is still there";
  EXPECT_EQ(Cash(), before);
  game->OffSpeedCaptureWithDouble();  // the reward, delivered twice
  game->OffSpeedCaptureWithDouble();
  EXPECT_EQ(Cash(), before + 200 * multiplier);
  EXPECT_EQ(game->RewardClaimed->text, "+" + std::to_string(200 * multiplier));
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SpeedCameraTest, AClaimBeforeThePanelOpensLeavesNoSlowMotionBehind) {
  Pass(static_cast<float>(camera->ReqSpeed) + 5.0f);
  // The claim comes before the panel's delay has run out. The wait after it covers the moment when
  // the panel would have opened and slowed the clock.
  game->OffSpeedCapture();
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(game->SpeedCapturePanel->activeSelf());
}

TEST_F(SpeedCameraTest, ACameraPassedTwiceWithinThreeSecondsReactsOnce) {
  Pass(static_cast<float>(camera->ReqSpeed) + 5.0f);
  Seconds(0.6);
  game->OffSpeedCapture();
  // The first claim has already cleared SpeedCameraActive, so it would be true again if this
  // second pass had counted.
  Pass(static_cast<float>(camera->ReqSpeed) + 5.0f);
  EXPECT_FALSE(game->SpeedCameraActive);
  Seconds(3.1);
  EXPECT_FALSE(camera->Onetime);
}
