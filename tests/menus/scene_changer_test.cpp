/*
 * Runs loading screens in small JSON scenes and checks their timing, the app-open request, the
 * banner and the scene that follows. The scenes are listed in build order, so Title is 0 and
 * MainMenu is 1, and Seconds steps to just before and just after each expected event. Whether the
 * app-open ad was already asked for is kept in the static SceneChanger::adShown, which passes from
 * scene to scene.
 */
#include <gtest/gtest.h>
#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "menus/game_initializer.h"
#include "menus/scene_changer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {
// Compares whole messages, so that counting "show" does not pick up longer messages containing the
// word.
int LogCount(const std::string& exact) {
  int n = 0;
  for (const auto& e : ConsoleLog::Entries()) n += e.message == exact;
  return n;
}

const char* kTitle = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManager"}]},
  {"name": "Loading", "components": [{"type": "SceneChanger", "titleScene": true, "loadingImg": "Loading/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "Image"}]}]}]})";
// This scene has no AdsManager of its own, so the facade can only find the one that came along
// from the title scene.
const char* kMenu = R"({"objects": [
  {"name": "Facade", "components": [{"type": "KT_AdsController"}]},
  {"name": "Loading", "active": false, "components": [{"type": "SceneChanger", "SceneIndex": 0}]}]})";

class SceneChangerTest : public EngineFixture {
 protected:
  void SetUp() override {
    // The flag is static and would carry over from an earlier test, which would suppress the
    // request expected here.
    SceneChanger::adShown = false;
    StartEngine({{"Title", kTitle}, {"MainMenu", kMenu}});
  }
  float Fill() { return GameObject::Find("Loading/Fill")->GetComponent<Image>()->FillAmount(); }
  bool AppOpenRequested() { return AdsManager::Instance && AdsManager::Instance->ShowedAppOpenAtStart; }
};
}  // namespace

TEST_F(SceneChangerTest, TitleScreenAsksForOneAppOpenAtEightyPercentThenLoadsTheMenu) {
  // The checks at 2.35 and 2.45 s enclose the moment the bar reaches 0.8; an even fill over 3 s
  // gets there at 2.4.
  Seconds(2.35);
  EXPECT_FALSE(AppOpenRequested());
  EXPECT_LT(Fill(), 0.8f);
  Seconds(0.1);
  EXPECT_TRUE(AppOpenRequested());
  EXPECT_TRUE(SceneChanger::adShown);
  EXPECT_TRUE(Logged("Firstly False"));
  EXPECT_TRUE(Logged("secondly True"));
  // This brings the total to 3.95 s, still on the title; the next step to 4.05 s crosses the load.
  Seconds(1.5);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");
  Seconds(0.1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume", 0), 1.0f);
  EXPECT_EQ(LogCount("show"), 0);  // the title screen shows no banner
}

TEST_F(SceneChangerTest, ASecondTitleScreenInTheSameRunAsksForNoAppOpen) {
  Seconds(4.1);
  SceneManager::LoadScene(0);
  Frames(1);
  Seconds(4.1);
  EXPECT_TRUE(Logged("Firstly True"));
  // The one entry is from the first title screen, so the second added none.
  EXPECT_EQ(LogCount("secondly True"), 1);
}

TEST_F(SceneChangerTest, OtherLoadingScreensShowTheBannerWhileTheyRun) {
  Seconds(4.1);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  GameObject* loading = GameObject::Find("Loading");
  EXPECT_EQ(loading, nullptr);  // inactive objects are not found by name
  std::string why;
  // Walks the engine's own object list, because the inactive loading screen cannot be found by
  // name; empty slots are skipped.
  for (const auto& o : engine->Objects())
    if (o && o->name == "Loading") loading = o.get();
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(KT_AdsController::Instance);
  ASSERT_TRUE(KT_AdsController::Instance->AdsManager);  // the one from the title scene survived
  loading->SetActive(true);
  EXPECT_TRUE(KT_AdsController::Instance->BigBannerShowing);
  EXPECT_EQ(LogCount("show"), 1);
  Seconds(3.05);
  EXPECT_FALSE(KT_AdsController::Instance->BigBannerShowing);
  EXPECT_EQ(LogCount("hide"), 1);
  Seconds(1.0);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneChangerTest, WithoutAdServicesTheLoadStillHappens) {
  // Starts over with scenes that have neither an ad manager nor a fill image, so the load must
  // depend on neither.
  StartEngine({{"Title", R"({"objects": [{"name": "L", "components": [{"type": "SceneChanger", "titleScene": true}]}]})"},
               {"MainMenu", R"({"objects": []})"}});
  Seconds(4.1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_TRUE(SceneChanger::adShown);
}

TEST_F(SceneChangerTest, GameInitializerLoadsItsSceneAfterTenSeconds) {
  StartEngine({{"Boot", R"({"objects": [{"name": "I", "components": [{"type": "GameInitializer", "NextSceneIndex": 1}]}]})"},
               {"MainMenu", R"({"objects": []})"}});
  // 9.9 and then 10.1 s enclose the ten-second delay.
  Seconds(9.9);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  Seconds(0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}
