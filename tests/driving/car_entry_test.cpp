/*
 * Follows a change of car in the open world from the press of the entry button, through any ad and
 * the dark screen, to the finished swap. A car exists twice: as a drivable object in PlayerCars
 * and as a parked copy under the same index in DummyCars, and a swap shows one and hides the
 * other. The tests pick the target with NextTo, press, and then let the clock run, because the
 * press only starts the sequence.
 */
#include <gtest/gtest.h>
#include "core/pref_keys.h"
#include "driving/dummy_car.h"
#include "platform/engine/image.h"
#include "platform/engine/time.h"
#include "tests/driving/open_world_fixture.h"

namespace {
class CarEntryTest : public OpenWorldFixture {
 protected:
  // Stands the driven car by the parked copy of car `index` and names that copy as the one to enter.
  GameObject* NextTo(int index) {
    GameObject* dummy = game->DummyCars[static_cast<size_t>(index)].Get();
    // The parked copy may be hidden, as the driven car's own copy is, so it is switched on first.
    dummy->SetActive(true);
    game->CurrentEnteringDummy = dummy;
    return dummy;
  }
  GameObject* Car(int index) const { return game->PlayerCars[static_cast<size_t>(index)].Get(); }
  // The argument true includes inactive objects: a car that is not being driven is inactive, and a
  // plain search would miss its handler.
  KT_PlayerHandler* HandlerOf(int index) const { return Car(index)->GetComponentInChildren<KT_PlayerHandler>(true); }
};
}  // namespace

TEST_F(CarEntryTest, APressDuringTheFadeStartsNoSecondSwap) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  GameObject* spawned = game->PlayerCar.Get();
  NextTo(2);  // the coupe's first entry is free
  game->EnterCarClick();
  EXPECT_TRUE(game->Transitioning());
  // The press returns before the swap: the sequence is under way, yet the new car is not spawned.
  EXPECT_FALSE(HandlerOf(2)->SpawnedCar);
  Seconds(0.3);
  game->EnterCarClick();  // pressed again while the screen is dark
  game->EnterCar();       // and a reward arriving then
  EXPECT_FALSE(HandlerOf(2)->RewardedWatched) << "the second press asked for nothing";
  // With the 0.3 s above, 2.3 s have passed since the first press, enough for one whole swap.
  Seconds(2.0);
  EXPECT_FALSE(game->Transitioning());
  EXPECT_EQ(game->PlayerCar.Get(), Car(2));
  EXPECT_TRUE(Car(2)->activeSelf());
  EXPECT_FALSE(spawned->activeSelf());
  EXPECT_FALSE(game->DummyCars[2]->activeSelf());
  EXPECT_TRUE(game->DummyCars[0]->activeSelf()) << "the spawned car parked";
}

TEST_F(CarEntryTest, ALockedCarNeedsAWatchedRewardedAdWhileAnOwnedOneCostsAnInterstitial) {
  LoadOpenWorld(0, true);
  ASSERT_NE(game, nullptr);
  GameObject* spawned = game->PlayerCar.Get();
  RewardedOutcome(ShowOutcome::ClosedEarly);
  NextTo(4);  // the sport car: not owned, not unlocked
  game->EnterCarClick();
  EXPECT_TRUE(HandlerOf(4)->RewardedWatched);
  // Long enough for the ad to load and close, so a late swap would show here.
  Seconds(8.0);
  EXPECT_EQ(game->PlayerCar.Get(), spawned) << "no swap without a watched ad";
  EXPECT_FALSE(game->Transitioning());

  // Ownership goes by the name of the car object. It is written after the scene has loaded, so the
  // press must read it afresh.
  PlayerPrefs::SetInt(PrefKeys::Owned(Car(5)->name), 1);
  NextTo(5);
  const size_t before = Sandboxes::Ledger().Entries().size();
  game->EnterCarClick();
  EXPECT_TRUE(game->Transitioning()) << "an owned car is entered at once";
  Seconds(6.0);
  EXPECT_EQ(game->PlayerCar.Get(), Car(5));
  EXPECT_GT(Sandboxes::Ledger().Entries().size(), before) << "behind an interstitial";
}

TEST_F(CarEntryTest, TheLeftCarIsParkedWhereItStoodAndKeepsItsHealth) {
  LoadOpenWorld(0);
  ASSERT_NE(game, nullptr);
  GameObject* spawned = game->PlayerCar.Get();
  GameObject* ownDummy = game->CurrentDrivingDummy.Get();
  ASSERT_NE(ownDummy, nullptr);
  EXPECT_FALSE(ownDummy->activeSelf()) << "the driven car's parked copy is hidden";
  // While a car is driven its health is the fill of the bar. The swap must save 0.48 in the
  // handler of the car that is left and then fill the bar from the entered one.
  vitals->HealthBAr->SetFillAmount(0.48f);
  GameObject* entering = NextTo(2);
  game->EnterCarClick();
  Seconds(1.2);  // left the car, not yet swapped
  // Taken before the swap, since the parked copy has to appear at this spot.
  const Vector3 stood = spawned->transform->Position();
  Seconds(1.0);
  EXPECT_TRUE(ownDummy->activeSelf());
  EXPECT_LT(Vector3::Distance(ownDummy->transform->Position(), stood), 0.05f);
  EXPECT_EQ(ownDummy->GetComponent<Rigidbody>(), nullptr) << "a parked copy is static";
  EXPECT_FALSE(entering->activeSelf());
  // The two copies trade roles: the one just entered is now the hidden copy of the driven car.
  EXPECT_EQ(game->CurrentDrivingDummy.Get(), entering);
  EXPECT_NEAR(spawned->GetComponentInChildren<KT_PlayerHandler>(true)->CarHealth, 0.48f, 1e-5f);
  EXPECT_FLOAT_EQ(vitals->HealthBAr->FillAmount(), HandlerOf(2)->CarHealth);
  EXPECT_EQ(vitals->PlayerCar.Get(), Car(2)->GetComponent<VehicleController>());
  EXPECT_TRUE(Car(2)->GetComponent<VehicleController>()->useFuelConsumption);
  // The minimap camera hangs on the driven car, so it must change parent or it would stay with the
  // parked one.
  EXPECT_EQ(game->PlayerMinimapCamera->transform->Parent(), Car(2)->transform);
}
