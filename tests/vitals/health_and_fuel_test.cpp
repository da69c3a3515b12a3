/*
 * Plays the open world through its two breakdowns, an empty tank and a wrecked car, and checks the
 * way back from each. A test loads the scene, forces a state by writing to the car or calling
 * vitals, then lets game time run so that the panels can open. Paying happens on the panel, while
 * RefillFuel or RepairCar on vitals ends the breakdown. Coins and permanent refills are kept in
 * PlayerPrefs, not in the scene.
 */
#include <gtest/gtest.h>
#include "core/pref_keys.h"
#include "platform/engine/collision.h"
#include "platform/engine/time.h"
#include "tests/driving/open_world_fixture.h"
#include "vitals/fuel_panel.h"
#include "vitals/kt_pedal_button.h"
#include "vitals/nos_controller.h"

namespace {
class HealthAndFuelTest : public OpenWorldFixture {
 protected:
  // Read from vitals on each call, so it follows the car of the latest load.
  VehicleController* Car() const { return vitals->PlayerCar.Get(); }
  fuelPanel* Panel(const Ref<GameObject>& holder) const { return holder->GetComponent<fuelPanel>(); }
  int Cash() const { return PlayerPrefs::GetInt("Currency", 0); }
  void SetCash(int coins) { PlayerPrefs::SetInt("Currency", coins); }
};
}  // namespace

TEST_F(HealthAndFuelTest, AnEmptyTankWhileBoostingEndsTheBoostAndOpensTheFuelPanel) {
  LoadOpenWorld(0);
  ASSERT_NE(vitals, nullptr);
  ASSERT_NE(Car(), nullptr);
  nosController* nos = nosController::instance.Get();
  ASSERT_NE(nos, nullptr);
  Car()->NoS = 100.0f;
  nos->nosAmount = 100.0f;
  nos->Boost();
  ASSERT_TRUE(nos->NosRUnning);
  // Leaves so little fuel that the boost burns it within the 0.2 s that follow.
  Car()->fuelTank = 0.001f;
  Seconds(0.2);
  EXPECT_FALSE(nos->NosRUnning);
  EXPECT_FALSE(nos->GasBtn->pressing);
  EXPECT_TRUE(vitals->FuelRefilling);
  EXPECT_FALSE(Car()->engineRunning);
  EXPECT_FLOAT_EQ(Car()->GetComponent<Rigidbody>()->drag, 5.0f);
  Seconds(1.0);
  EXPECT_TRUE(vitals->FuelPAnel->activeSelf());
  EXPECT_FALSE(game->mainCanvas->activeSelf());
  EXPECT_TRUE(Panel(vitals->FuelPAnel)->First->activeSelf());
}

TEST_F(HealthAndFuelTest, RefuelAndRepairTakeFifteenHundredAndRefuseOneCoinLess) {
  for (bool repair : {false, true}) {
    LoadOpenWorld(0);
    ASSERT_NE(vitals, nullptr);
    if (repair) vitals->FullyDamaged();
    else Car()->fuelTank = 0.0f;
    Seconds(1.2);
    const Ref<GameObject>& holder = repair ? vitals->RepairPanel : vitals->FuelPAnel;
    ASSERT_TRUE(holder->activeSelf()) << (repair ? "repair" : "fuel");
    fuelPanel* panel = Panel(holder);
    // Sets an absolute amount, so coins left over from the load or from the first pass do not
    // matter: 1499 is refused untouched, 1500 is spent down to 0.
    SetCash(1499);
    panel->CashBtnClicked();
    EXPECT_TRUE(panel->NotEnoughCash->activeSelf());
    EXPECT_EQ(Cash(), 1499);
    EXPECT_TRUE(panel->First->activeSelf());
    SetCash(1500);
    panel->CashBtnClicked();
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(panel->Second->activeSelf());
    Seconds(1.6);
    EXPECT_TRUE(panel->ContinueBtn->activeSelf());
    if (repair) vitals->RepairCar();
    else vitals->RefillFuel();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(game->mainCanvas->activeSelf());
    EXPECT_FLOAT_EQ(vitals->HealthBAr->FillAmount(), 1.0f);
    // Both passes must end with full health and a full tank, whichever of the two had run out.
    EXPECT_FLOAT_EQ(Car()->fuelTank, Car()->fuelTankCapacity);
    EXPECT_FALSE(vitals->FuelRefilling || vitals->CarRepairing);
  }
}

TEST_F(HealthAndFuelTest, APermanentRefillHoldsForThatCarAcrossLaunches) {
  LoadOpenWorld(1);
  ASSERT_NE(vitals, nullptr);
  Car()->fuelTank = 0.0f;
  Seconds(1.2);
  Panel(vitals->FuelPAnel)->PermanentRefill();
  EXPECT_EQ(PlayerPrefs::GetInt("CarFuel1", 0), 1);
  Seconds(3.1);
  vitals->RefillFuel();
  EXPECT_FALSE(Car()->useFuelConsumption);
  LoadOpenWorld(1);  // a new launch on the same data
  ASSERT_NE(vitals, nullptr);
  // The level right after the load is the reference: five seconds of gas must burn exactly
  // nothing.
  const float full = Car()->fuelTank;
  PedalButton* gas = game->GasBtn.Get();
  gas->OnPress();
  Seconds(5.0);
  EXPECT_FALSE(Car()->useFuelConsumption);
  EXPECT_FLOAT_EQ(Car()->fuelTank, full);
  LoadOpenWorld(0);  // another car still burns
  game->GasBtn->OnPress();
  const float start = Car()->fuelTank;
  Seconds(5.0);
  EXPECT_LT(Car()->fuelTank, start);
}

TEST_F(HealthAndFuelTest, EightHardHitsWreckAndOnlyHardSpacedHitsCount) {
  LoadOpenWorld(0);
  ASSERT_NE(vitals, nullptr);
  Collision hit;
  hit.relativeVelocity = {0, 0, -16.0f};
  auto* body = Car()->GetComponent<Rigidbody>();
  const auto report = [&](float kmh, float impact) {
    // Turns km/h into m/s: 60 / 3.6 is about 16.7.
    body->velocity = Car()->transform->Forward() * (kmh / 3.6f);
    hit.relativeVelocity = {0, 0, -impact};
    return vitals->ReportsHit(*Car(), hit);
  };
  EXPECT_FALSE(report(20.0f, 16.0f)) << "20 km/h is not above 20";
  EXPECT_FALSE(report(60.0f, 15.0f)) << "15 m/s is not above 15";
  // Accepted right after two refusals, so a refused hit does not start the 3 s spacing.
  EXPECT_TRUE(report(60.0f, 16.0f));
  EXPECT_FALSE(report(60.0f, 16.0f)) << "within 3 s of the last one";
  // CarGotHit counts without the speed, impact and spacing tests of ReportsHit, so back-to-back
  // calls add up: seven leave the car in use, the eighth wrecks it.
  for (int i = 0; i < 7; ++i) vitals->CarGotHit();
  EXPECT_FALSE(vitals->CarRepairing);
  vitals->CarGotHit();
  EXPECT_TRUE(vitals->CarRepairing);
  Seconds(1.1);
  EXPECT_TRUE(vitals->RepairPanel->activeSelf());
  // An empty tank while the repair panel is open refuels for free and restarts the engine.
  Car()->fuelTank = 0.0f;
  Seconds(0.1);
  EXPECT_FLOAT_EQ(Car()->fuelTank, Car()->fuelTankCapacity);
  EXPECT_FALSE(vitals->FuelPAnel->activeSelf());
  Seconds(1.6);
  EXPECT_TRUE(Car()->engineRunning);
}
