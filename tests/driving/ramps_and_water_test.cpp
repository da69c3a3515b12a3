/*
 * Exercises two open-world sequences that run on timers: the ramp placed ahead of the car, and the
 * rescue after it falls into water. A ramp press uses up one of a stored number of jumps, or asks
 * for a rewarded ad when none is left, and blocks the button while the ramp stands. Water stops
 * the car, shows a notice, moves the car to a dry point and then gives it back. The water tests
 * also check how this meets an open repair panel or mode offer, since the sequences share the
 * car's drag and the popup.
 */
#include <gtest/gtest.h>
#include "core/pref_keys.h"
#include "platform/engine/button.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "tests/driving/open_world_fixture.h"

namespace {
class RampsAndWaterTest : public OpenWorldFixture {
 protected:
  bool RampButtonInteractable() const { return game->RampBtn->GetComponent<Button>()->interactable; }
};
}  // namespace

TEST_F(RampsAndWaterTest, TheFourthPressAsksForTheAdAndItsRewardGivesThreeRamps) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RampValue, 0), 3);
  // Three presses use up the starting stock, counting down to 0.
  for (int left : {2, 1, 0}) {
    game->RampButtonClick();
    EXPECT_EQ(game->RampJumpsRem, left);
    EXPECT_FALSE(RampButtonInteractable());
    // A ramp stands for 5 s; by now it is gone and the button is free again.
    Seconds(5.2);
    EXPECT_TRUE(RampButtonInteractable());
    EXPECT_FALSE(game->InstantiatedRamp->activeSelf());
  }
  // With none left, the number gives way to the video icon.
  EXPECT_EQ(game->RampRemText->text, "");
  EXPECT_TRUE(game->RampVidIcon->activeSelf());
  RewardedOutcome(ShowOutcome::ClosedEarly);
  game->RampButtonClick();
  Seconds(8.0);
  EXPECT_EQ(game->RampJumpsRem, 0) << "no ramps without a watched ad";
  RewardedOutcome(ShowOutcome::Watched);
  game->RampButtonClick();
  Seconds(8.0);
  EXPECT_EQ(game->RampJumpsRem, 3);
  // The reward is saved as well as shown, so it outlasts the scene.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RampValue, 0), 3);
  EXPECT_EQ(game->RampRemText->text, "3");
  EXPECT_FALSE(game->RampVidIcon->activeSelf());
}

TEST_F(RampsAndWaterTest, TwoRampsAtOnceLeaveOneRampStandingItsFullTime) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  PutCar({7.5f, 0.6f, 40.0f});
  game->RampButtonClick();
  GameObject* ramp = game->InstantiatedRamp.Get();
  Seconds(2.0);
  game->RampButtonClick();  // a second ramp while the first stands: the same object moves
  EXPECT_EQ(game->InstantiatedRamp.Get(), ramp);
  EXPECT_EQ(game->RampJumpsRem, 1);
  // The timer image starts again from empty for the second ramp.
  EXPECT_LT(game->rampFillImage->FillAmount(), 0.01f);
  // Six seconds after the first press but only four after the second. A leftover timer from the
  // first would have hidden the ramp by now.
  Seconds(4.0);  // past the first ramp's 5 s: the second still stands
  EXPECT_TRUE(ramp->activeSelf());
  EXPECT_FALSE(RampButtonInteractable());
  // Brings the second ramp to 5.2 s, past its own full time.
  Seconds(1.2);
  EXPECT_FALSE(ramp->activeSelf());
  EXPECT_TRUE(RampButtonInteractable());
}

TEST_F(RampsAndWaterTest, AStandingCarGetsItsRampEighteenMetresAheadFacingIt) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  PutCar({7.5f, 0.6f, 40.0f});
  game->RampButtonClick();
  const Vector3 p = game->InstantiatedRamp->transform->Position();
  const Vector3 car = game->PlayerCar->transform->Position();
  // PutCar faces the car along +z, so the difference in z is the distance ahead.
  EXPECT_NEAR(p.z - car.z, 18.0f, 0.3f);
  EXPECT_NEAR(p.y - car.y, 2.2f, 0.05f);
  // Close to -1 means that the two forward directions are opposed.
  EXPECT_LT(Vector3::Dot(game->InstantiatedRamp->transform->Forward(), game->PlayerCar->transform->Forward()), -0.99f);
}

TEST_F(RampsAndWaterTest, WaterAtSpeedEndsAtRestOnTheNearestDryPointAndTheFirstWinsATie) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  ASSERT_GE(game->spawnPointAfterWater.size(), 2u);
  // Two points equally far from the car: the earlier in the list is used.
  Transform* first = game->spawnPointAfterWater[0].Get();
  Transform* second = game->spawnPointAfterWater[1].Get();
  const Vector3 a = first->Position(), b = second->Position();
  // The exact midpoint makes both distances equal, so only the list order can decide.
  const Vector3 middle = (a + b) * 0.5f;
  PutCar(middle);
  CarBody()->velocity = Vector3(0, 0, 30.0f);  // over 100 km/h
  game->CarEnterInWater();
  game->CarEnterInWater();  // a second contact while the sequence runs is ignored
  EXPECT_TRUE(game->Wasted);
  // The high drag brakes the car while the notice is up.
  EXPECT_FLOAT_EQ(CarBody()->drag, 10.0f);
  EXPECT_TRUE(game->WastedPanel->activeSelf());
  PutCar(middle);  // the car stays where it fell for the notice
  // Just past the move to the dry point, about two seconds in. The sequence needs about two more
  // before control and the normal drag return.
  Seconds(2.05);
  EXPECT_LT(Vector3::Distance(game->PlayerCar->transform->Position(), a), 0.05f);
  EXPECT_LT(CarBody()->velocity.Magnitude(), 1.0f) << "moved at rest, not shot off the point";
  Seconds(2.1);
  EXPECT_FALSE(game->Wasted);
  EXPECT_FLOAT_EQ(CarBody()->drag, 0.01f);
}

TEST_F(RampsAndWaterTest, WaterWhileTheRepairPanelIsOpenLeavesTheWreckStopped) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  vitals->FullyDamaged();
  Seconds(1.2);
  ASSERT_TRUE(vitals->RepairPanel->activeSelf());
  game->CarEnterInWater();
  // Covers the whole water sequence. Its end must not put back the drag of 0.01, or the wreck
  // could roll off under the open panel.
  Seconds(4.2);
  EXPECT_FALSE(game->Wasted);
  EXPECT_FLOAT_EQ(CarBody()->drag, 5.0f) << "the wreck is still held by the repair";
  vitals->RepairCar();
  // Only the repair releases the car, and it does so at once.
  EXPECT_FLOAT_EQ(CarBody()->drag, 0.01f);
}

TEST_F(RampsAndWaterTest, WaterDeclinesAnOpenModeOfferAndPostponesTheNext) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  game->ShowPopup();
  ASSERT_TRUE(game->isPopupActive);
  game->CarEnterInWater();
  EXPECT_FALSE(game->isPopupActive);
  EXPECT_FALSE(game->popupPanel->activeSelf());
  game->ShowPopup();  // while in the water an offer waits
  EXPECT_FALSE(game->isPopupActive);
  // The refused offer is not lost: another call of ShowPopup is already scheduled.
  EXPECT_TRUE(game->IsInvoking("ShowPopup"));
}
