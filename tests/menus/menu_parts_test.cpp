#include <gtest/gtest.h>
#include "core/pref_keys.h"
#include "menus/kt_graphics_level.h"
#include "menus/menu_handler.h"
#include "menus/sequential_button_unlocker.h"
#include "platform/driving_template.h"
#include "platform/engine/image.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/renderer.h"
#include "platform/vehicle_kit.h"
#include "tests/menus/menu_fixture.h"

namespace {
class MenuPartsTest : public MenuFixture {
 protected:
  void SetUp() override {
    Launch();
    OpenMenu();
  }
  static std::string Sprite(const char* level) {
    return GameObject::Find((std::string("Menu/Settings/") + level).c_str())->GetComponent<Image>()->sprite;
  }
  static Button* CashButton(int i) {
    return GameObject::Find(("Menu/Main/FreeCash/Cash" + std::to_string(i)).c_str())->GetComponent<Button>();
  }
};
}  // namespace

// Whoever changes the level (a button, the settings controller), every button shows it on
// the next frame; a button press itself stores nothing.
TEST_F(MenuPartsTest, TheThreeQualityButtonsStayInStep) {
  Menu().EnableMenuNamed("SettingPanrl");
  Frames(2);
  const int stored = PlayerPrefs::GetInt(PrefKeys::QualityLevel, -1);
  GameObject::Find("Menu/Settings/High")->GetComponent<KT_GraphicsLevel>()->OnClick();
  Frames(1);
  EXPECT_EQ(Sprite("High"), "quality_on");
  EXPECT_EQ(Sprite("Medium"), "quality_off");
  EXPECT_EQ(Sprite("Low"), "quality_off");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::QualityLevel, -1), stored);
  MenuHandler::instance->QualitySetting(0);
  Frames(1);
  EXPECT_EQ(Sprite("Low"), "quality_on");
  EXPECT_EQ(Sprite("High"), "quality_off");
  EXPECT_TRUE(Shown("Menu/Settings/Low/Selected"));
  EXPECT_FALSE(Shown("Menu/Settings/High/Selected"));
  MenuHandler::instance->QualitySetting(3);  // no such level: the highlights stay
  EXPECT_TRUE(Shown("Menu/Settings/Low/Selected"));
}

// Each press unlocks the next button whether or not its ad paid; the last starts the
// countdown, after which only the first button is available again.
TEST_F(MenuPartsTest, TheFreeCashRowUnlocksInOrderAndResetsAfterItsCountdown) {
  for (const char* network : {"max", "admob"}) Sandboxes::Knobs().Apply(network, "rewarded", "outcome=watched");
  auto* row = GameObject::Find("Menu/Main/FreeCash")->GetComponent<SequentialButtonUnlocker>();
  row->remainingTime = 10.0f;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(CashButton(i)->interactable, i == 1) << i;
  const int start = PlayerPrefs::GetInt(PrefKeys::Currency, 0);
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(CashButton(i)->IsInteractable()) << i;
    CashButton(i)->Click();
    if (i < 5) {
      EXPECT_TRUE(CashButton(i + 1)->interactable);
    }
    engine->Run(30.0);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Currency, 0), start + 15000);
  engine->Run(1.0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(CashButton(i)->interactable, i == 1) << i;
  EXPECT_TRUE(Shown("Menu/Main/FreeCash/Cash2/Dull"));
  EXPECT_FALSE(row->countdownRunning());
}

TEST_F(MenuPartsTest, ReturningFromADriveToTheGarageOpensItWithTheGarageCamera) {
  PlayerPrefs::SetInt(PrefKeys::GoToGarage, 1);
  OpenMenu();
  EXPECT_TRUE(Shown("Menu/Garage"));
  EXPECT_TRUE(Shown("Showroom/GarageCamera"));
  EXPECT_FALSE(Shown("Showroom/MenuCamera"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GoToGarage, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GoToModes, -1), 0);
}

// A paint and an upgrade bought in the garage are paid from the cash once, kept across
// launches and shown on the car.
TEST_F(MenuPartsTest, AnUpgradeBoughtIsKeptAndShowsOnTheCar) {
  Menu().EnableMenuNamed("carSelectionMenu");
  auto* shop = GameObject::Find("Menu/Garage/Mods")->GetComponent<CarModShop>();
  PlayerPrefs::SetInt(PrefKeys::Currency, shop->paintPrice + shop->upgradePrice);
  const float topSpeed = Menu().currentCar->maxspeed;
  shop->BuyPaint(2);
  shop->UpgradeSpeed();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Currency, -1), 0);
  shop->BuyPaint(2);  // owned: free to choose again
  shop->UpgradeSpeed();  // no cash left for the next level
  EXPECT_TRUE(Shown("Menu/NotEnoughCash"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Currency, -1), 0);
  Launch();
  OpenMenu();
  ModApplier* mods = Menu().currentModAppliers[static_cast<size_t>(Menu().carIndex)].Get();
  ASSERT_NE(mods, nullptr);
  EXPECT_EQ(mods->Level("SpeedLevel"), 1);
  EXPECT_EQ(Menu().carRendrer->MaterialName(), mods->paints[2]);
  EXPECT_FLOAT_EQ(Menu().currentCar->maxspeed, topSpeed * (1.0f + mods->speedPerLevel));
}

// The build lists no scene 5 yet: its button is not offered; the others are.
TEST_F(MenuPartsTest, SceneButtonsFollowTheBuildList) {
  Menu().EnableMenuNamed("sceneSelectionMenu");
  EXPECT_TRUE(Shown("Menu/Scenes/Highway"));
  EXPECT_TRUE(Shown("Menu/Scenes/HighwayNight"));
  EXPECT_TRUE(Shown("Menu/Scenes/HighwayRain"));
  EXPECT_EQ(Shown("Menu/Scenes/OpenWorld"), SceneManager::SceneCountInBuildSettings() > 5);
}
