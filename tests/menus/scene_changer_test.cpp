#include <gtest/gtest.h>
#include "menus/game_initializer.h"
#include "menus/scene_changer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {
// Stands in for the ad services: counts what the loading screens ask of them.
struct FakeAds : Component {
  static inline int appOpens = 0, bannersShown = 0, bannersHidden = 0;
  void ShowAdMobAppOpen() { ++appOpens; }
  static void describe(TypeBuilder<FakeAds>& t) { t.op("ShowAdMobAppOpen", &FakeAds::ShowAdMobAppOpen); }
};
struct FakeFacade : Component {
  void ShowBigBannerAd() { ++FakeAds::bannersShown; }
  void HideBigBannerAd() { ++FakeAds::bannersHidden; }
  static void describe(TypeBuilder<FakeFacade>& t) {
    t.op("ShowBigBannerAd", &FakeFacade::ShowBigBannerAd).op("HideBigBannerAd", &FakeFacade::HideBigBannerAd);
  }
};

const char* kTitle = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManager"}]},
  {"name": "Loading", "components": [{"type": "SceneChanger", "titleScene": true, "loadingImg": "Loading/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "Image"}]}]}]})";
const char* kMenu = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManager"}, {"type": "KT_AdsController"}]},
  {"name": "Loading", "active": false, "components": [{"type": "SceneChanger", "SceneIndex": 0}]}]})";

class SceneChangerTest : public EngineFixture {
 protected:
  void SetUp() override {
    TypeRegistry::Register<FakeAds>("AdsManager");
    TypeRegistry::Register<FakeFacade>("KT_AdsController");
    FakeAds::appOpens = FakeAds::bannersShown = FakeAds::bannersHidden = 0;
    SceneChanger::adShown = false;
    StartEngine({{"Title", kTitle}, {"MainMenu", kMenu}});
  }
  float Fill() { return GameObject::Find("Loading/Fill")->GetComponent<Image>()->FillAmount(); }
};
}  // namespace

TEST_F(SceneChangerTest, TitleScreenAsksForOneAppOpenAtEightyPercentThenLoadsTheMenu) {
  Seconds(2.35);
  EXPECT_EQ(FakeAds::appOpens, 0);
  EXPECT_LT(Fill(), 0.8f);
  Seconds(0.1);
  EXPECT_EQ(FakeAds::appOpens, 1);
  EXPECT_TRUE(SceneChanger::adShown);
  EXPECT_TRUE(Logged("Firstly False"));
  EXPECT_TRUE(Logged("secondly True"));
  Seconds(1.5);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");
  Seconds(0.1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume", 0), 1.0f);
  EXPECT_EQ(FakeAds::bannersShown, 0);  // the title screen shows no banner
}

TEST_F(SceneChangerTest, ASecondTitleScreenInTheSameRunAsksForNoAppOpen) {
  Seconds(4.1);
  SceneManager::LoadScene(0);
  Frames(1);
  Seconds(4.1);
  EXPECT_EQ(FakeAds::appOpens, 1);
  EXPECT_TRUE(Logged("Firstly True"));
}

TEST_F(SceneChangerTest, OtherLoadingScreensShowTheBannerWhileTheyRun) {
  Seconds(4.1);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  GameObject* loading = GameObject::Find("Loading");
  EXPECT_EQ(loading, nullptr);  // inactive objects are not found by name
  std::string why;
  for (const auto& o : engine->Objects())
    if (o && o->name == "Loading") loading = o.get();
  ASSERT_NE(loading, nullptr);
  loading->SetActive(true);
  EXPECT_EQ(FakeAds::bannersShown, 1);
  Seconds(3.05);
  EXPECT_EQ(FakeAds::bannersHidden, 1);
  Seconds(1.0);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneChangerTest, WithoutAdServicesTheLoadStillHappens) {
  engine.reset();
  StartEngine({{"Title", R"({"objects": [{"name": "L", "components": [{"type": "SceneChanger", "titleScene": true}]}]})"},
               {"MainMenu", R"({"objects": []})"}});
  Seconds(4.1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_TRUE(SceneChanger::adShown);
}

TEST_F(SceneChangerTest, GameInitializerLoadsItsSceneAfterTenSeconds) {
  engine.reset();
  StartEngine({{"Boot", R"({"objects": [{"name": "I", "components": [{"type": "GameInitializer", "NextSceneIndex": 1}]}]})"},
               {"MainMenu", R"({"objects": []})"}});
  Seconds(9.9);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  Seconds(0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}
