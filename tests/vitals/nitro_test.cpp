#include <gtest/gtest.h>
#include "platform/engine/player_prefs.h"
#include "tests/support/highway_fixture.h"
#include "vitals/kt_pedal_button.h"
#include "vitals/nos_controller.h"

namespace {
class NitroTest : public HighwayFixture {
 protected:
  void SetUp() override {
    Load(0, 0, 2, true);
    nos = nosController::instance.Get();
    ASSERT_NE(nos, nullptr);
    ASSERT_TRUE(nos->CurrentPlayerCar);
  }
  // Sets the car's gauge and lets the controller read it.
  void Gauge(float value) {
    nos->CurrentPlayerCar->NoS = value;
    nos->nosAmount = value;
  }
  nosController* nos = nullptr;
};
}  // namespace

TEST_F(NitroTest, ABoostNeedsAGaugeOfNinetyEight) {
  EXPECT_EQ(nos->NosCount, 3);  // a fresh install holds three charges
  Gauge(97.9f);
  nos->Boost();
  EXPECT_FALSE(nos->NosRUnning);
  EXPECT_EQ(nos->NosCount, 3);
  Gauge(98.0f);
  nos->Boost();
  EXPECT_TRUE(nos->NosRUnning);
  EXPECT_EQ(nos->NosCount, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("NOS_COUNT", 0), 2);
  EXPECT_TRUE(nos->NosBtn->pressing);
  EXPECT_TRUE(nos->GasBtn->pressing);
  EXPECT_FLOAT_EQ(game->vehicleCameraScript->TPSMaximumFOV, 70.0f);
  nos->Boost();  // a boost already running costs nothing
  EXPECT_EQ(nos->NosCount, 2);
}

TEST_F(NitroTest, ReleasingGasDuringABoostKeepsItDownUntilTheGaugeRunsLow) {
  Gauge(100.0f);
  nos->GasBtn->Press();
  nos->Boost();
  nos->GasBtn->Release();
  EXPECT_TRUE(nos->GasBtn->pressing);  // the boost keeps accelerating
  nos->CurrentPlayerCar->NoS = 9.0f;
  Seconds(0.05);
  EXPECT_FALSE(nos->NosRUnning);
  EXPECT_FALSE(nos->GasBtn->pressing);
  EXPECT_FALSE(nos->NosBtn->pressing);
  EXPECT_FLOAT_EQ(game->vehicleCameraScript->TPSMaximumFOV, 52.0f);
}

TEST_F(NitroTest, HoldingGasWhenTheBoostEndsKeepsItPressed) {
  Gauge(100.0f);
  nos->GasBtn->Press();
  nos->Boost();
  nos->ExitNos();
  EXPECT_TRUE(nos->GasBtn->pressing);
}

TEST_F(NitroTest, AnEmptyStockOffersARewardedAdThatSetsItToThree) {
  Seconds(10.0);  // the ad networks start and load their first ads
  nos->NosCount = 0;
  Gauge(100.0f);
  nos->Boost();
  EXPECT_FALSE(nos->NosRUnning);  // no boost now
  Seconds(25.0);  // a second of loading panel, then a 15 s rewarded ad
  EXPECT_EQ(nos->NosCount, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("NOS_COUNT", 0), 3);
}

TEST_F(NitroTest, RaceStockCountsDownAndLeavesTheNormalStockAlone) {
  nos->StartRaceMission();
  Gauge(100.0f);
  nos->Boost();
  EXPECT_EQ(nos->RaceNosCount, 0);
  EXPECT_EQ(nos->NosCount, 3);
  nos->ExitNos();
  Gauge(100.0f);
  nos->Boost();
  EXPECT_FALSE(nos->NosRUnning);
  nos->EndtRaceMission();
  EXPECT_EQ(nos->NosCountText->text, "3");
}
