#include <gtest/gtest.h>
#include <sstream>
#include "apps/redline/ad_session.h"
#include "tests/ads/ads_fixture.h"

namespace {
// Boot (0), menu (1) and a driving scene (2); the ad manager lives in the boot scene.
class AdSessionTest : public AdsFixture {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    const std::string facade = R"({"objects": [{"name": "Facade", "components": [{"type": "KT_AdsController"}]}]})";
    assets.Write("build.json", R"({"scenes": [{"index": 0, "name": "Boot", "file": "scenes/boot.json"},
      {"index": 1, "name": "MainMenu", "file": "scenes/menu.json"}, {"index": 2, "name": "Drive", "file": "scenes/drive.json"}]})");
    assets.Write("scenes/boot.json", AdsScene(R"(, "Adtimers": false)"));
    assets.Write("scenes/menu.json", facade);
    assets.Write("scenes/drive.json", facade);
    engine = std::make_unique<Engine>(EngineConfig{assets.Str(), data.Str(), 7});
    Knob("max.banner", "refresh=0");  // banner refreshes would add impressions of their own
    Knob("max.mrec", "refresh=0");
    session = std::make_unique<AdSession>();
    engine->Launch();
    Seconds(2);
  }
  void TearDown() override {
    session.reset();
    AdsFixture::TearDown();
  }
  void Enter(int index) {
    SceneManager::LoadScene(index);
    Seconds(25);  // a rewarded ad is 15 s; MAX needs a moment to load the next one
  }
  std::unique_ptr<AdSession> session;
};
}  // namespace

TEST_F(AdSessionTest, SceneEntriesAfterTheFirstMenuVisitAskForAnInterstitialAndEveryFourthForARewardedAd) {
  Enter(1);  // the first menu visit follows the start-up app-open request
  EXPECT_EQ(Count("", "", "shown"), 0);
  for (int i = 0; i < 4; ++i) Enter(i % 2 == 0 ? 2 : 1);
  EXPECT_EQ(Count("max", "interstitial", "shown"), 3);
  EXPECT_EQ(Count("max", "rewarded", "shown"), 1);
  EXPECT_EQ(session->RewardsGranted(), 1);
  std::ostringstream out;
  session->Summary(out);
  EXPECT_NE(out.str().find("  ads shown       max.interstitial 3, max.rewarded 1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  rewards granted 1\n"), std::string::npos);
  EXPECT_NE(out.str().find("in 4 ad_impression events"), std::string::npos) << out.str();
}
