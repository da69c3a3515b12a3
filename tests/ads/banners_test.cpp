/*
 * Checks which banners and rectangles are on screen after requests, hides, refreshes and app-open
 * ads. Visibility is read from the last visible or hidden entry of each unit in the ledger, not
 * from the manager's flags. The first request for a surface creates its view, which needs about
 * half a second to load, so tests call Load() after it; later requests act on the existing view at
 * once. The app-open tests also wait for the gate to reopen before they show an ad.
 */
#include <gtest/gtest.h>
#include "platform/engine/player_prefs.h"
#include "tests/ads/ads_fixture.h"

namespace {
// AdMob surfaces alone unless a test lets the MAX banner in.
class BannersTest : public AdsFixture {
 protected:
  // Only the MAX banner is switched off. The MAX rectangle stays on, and several tests expect it
  // beside the AdMob one. The refresh settings keep reloads from changing what is visible in the
  // middle of a test.
  void StartAdMobOnly(const std::string& fields = "") {
    StartAds({{"admob.banner", "refresh=0"}, {"admob.mrec", "refresh=0"}}, R"(, "MAXBannerADSwitch": false)" + fields);
    Frames(2);
  }
  // Banners load 0.5 s after their creation.
  void Load() { Seconds(0.6); }
  bool Banner1() { return Visible("admob", "banner", "b1"); }
  bool Banner2() { return Visible("admob", "banner", "b2"); }
  bool AdMobMrec() { return Visible("admob", "mrec", "mrec"); }
  bool MaxMrec() { return Visible("max", "mrec", "max-mrec"); }
  bool MaxBanner() { return Visible("max", "banner", "max-b"); }
  // Both top banners up: the first request creates them, a freshly loaded banner 1 hides
  // itself, the second request shows it.
  void TopBannersUp() {
    Ads().ShowTopBannerWithMediation();
    Load();
    Ads().ShowTopBannerWithMediation();
    // A failed ASSERT leaves only this helper, so the calling test would still run on.
    ASSERT_TRUE(Banner1() && Banner2());
  }
};
}  // namespace

TEST_F(BannersTest, TheFirstBanner1RequestOnlyCreatesItAndALaterOneShowsIt) {
  StartAdMobOnly();
  Ads().ShowAdMobBanner1();
  Load();
  EXPECT_FALSE(Banner1());
  EXPECT_TRUE(Ads().isBanner1Hidden);
  // No Load() follows: the view exists and is loaded, so this request only has to reveal it.
  Ads().ShowAdMobBanner1();
  EXPECT_TRUE(Banner1());
}

TEST_F(BannersTest, TheMediumRectangleSurfaceKeepsBanner2AndShowsBothNetworksRectangles) {
  StartAdMobOnly();
  TopBannersUp();
  Ads().ShowMediumRect();
  Load();
  EXPECT_FALSE(Banner1());
  EXPECT_TRUE(Banner2());
  EXPECT_TRUE(AdMobMrec());
  EXPECT_TRUE(MaxMrec());
  EXPECT_TRUE(Ads().ShowingMediumRectNow);
}

TEST_F(BannersTest, ShowingThenHidingTheBigBannerLeavesTheTopBannersUp) {
  StartAdMobOnly();
  TopBannersUp();
  Facade().ShowBigBannerAd();
  Load();
  ASSERT_TRUE(AdMobMrec());
  Facade().HideBigBannerAd();
  // Banner 1 was down while the rectangle was up, so hiding the rectangle has to bring it back
  // without a new request.
  EXPECT_TRUE(Banner1());
  EXPECT_TRUE(Banner2());
  EXPECT_FALSE(AdMobMrec());
  EXPECT_FALSE(MaxMrec());
  EXPECT_FALSE(Facade().BigBannerShowing);
  EXPECT_TRUE(Logged("show"));
  EXPECT_TRUE(Logged("hide"));
}

TEST_F(BannersTest, AMediumRectangleRequestAfterHidingEverythingShowsItAgain) {
  StartAdMobOnly();
  Ads().ShowMediumRect();
  Load();
  Ads().HideAllBanners();
  EXPECT_FALSE(AdMobMrec());
  EXPECT_FALSE(MaxMrec());
  // The views were hidden, not destroyed, which is why both rectangles are expected back without
  // another load.
  Ads().ShowMediumRect();
  EXPECT_TRUE(AdMobMrec());
  EXPECT_TRUE(MaxMrec());
}

TEST_F(BannersTest, TheMaxBannerWinsTheTopSurfaceOnceLoadedAndSwitchedOn) {
  StartAds({{"max.banner", "refresh=0"}});
  Seconds(1);  // MAX starts and its banner loads
  // The MAX banner takes the surface only once it is loaded; before that the request would not
  // prove which network wins.
  ASSERT_TRUE(Ads().MaxBannerADLoaded);
  Ads().ShowTopBannerWithMediation();
  Load();
  EXPECT_TRUE(MaxBanner());
  EXPECT_FALSE(Banner1());
  EXPECT_FALSE(Banner2());
}

TEST_F(BannersTest, ASwitchedOffMaxBannerStillHidesTheAdMobBannersAtEachRefresh) {
  // The latency of 5 s puts the first MAX load well after the AdMob banners are up at about 0.6 s,
  // so its effect shows as a change. With a refresh every 2 s, the later wait of 2.1 s covers the
  // next one.
  StartAds({{"max.banner", "refresh=2"}, {"max.banner", "latency=5"}}, R"(, "MAXBannerADSwitch": false)");
  Frames(2);
  TopBannersUp();
  Seconds(5);  // the MAX banner reports its first load
  EXPECT_FALSE(Banner1());
  EXPECT_FALSE(Banner2());
  EXPECT_FALSE(MaxBanner());
  Ads().ShowTopBannerWithMediation();
  EXPECT_TRUE(Banner1() && Banner2());
  Seconds(2.1);  // the next refresh
  EXPECT_FALSE(Banner1());
}

TEST_F(BannersTest, AnAppOpenAdOverBanner2AndTheRectangleRestoresTheTopBanners) {
  StartAdMobOnly();
  TopBannersUp();
  Ads().ShowMediumRect();
  Seconds(6);  // the rectangle loads and the app-open gate reopens after the app-open load
  ASSERT_TRUE(Banner2() && AdMobMrec());
  ASSERT_TRUE(Ads().admobAppOpenAd);
  Ads().ShowAdMobAppOpen();
  EXPECT_FALSE(Banner2());
  EXPECT_FALSE(AdMobMrec());
  Seconds(4);  // the ad closes
  EXPECT_EQ(Count("admob", "appopen", "closed"), 1);
  // Banner 2 was up when the ad opened, which selects the restore branch that logs A: the top
  // banners return and the rectangle does not.
  EXPECT_TRUE(Logged("A"));
  EXPECT_TRUE(Banner1());
  EXPECT_TRUE(Banner2());
  EXPECT_FALSE(AdMobMrec());
}

TEST_F(BannersTest, RemovedAdsOrTheMasterSwitchOffTurnSurfaceRequestsIntoNothing) {
  struct Case {
    const char* fields;
    bool removeAds;
    bool recordsMediumRect;
  };
  for (Case c : {Case{"", true, false}, Case{R"(, "adSwitchFirebase": false)", false, true}}) {
    engine.reset();
    StartAdMobOnly(c.fields);
    PlayerPrefs::DeleteAll();  // the data directory outlives each engine
    // Has to follow DeleteAll, which would wipe the key again. Without that wipe, the key from the
    // first case would also block the second and hide what the master switch does.
    if (c.removeAds) Facade().RemoveAllAds();
    Ads().ShowMediumRect();
    Ads().ShowTopBannerWithMediation();
    // The rectangle is requested last, so the flag checked below reflects this call: removed ads
    // stop it before the flag is set, the master switch only after.
    Ads().ShowMediumRect();
    Load();
    EXPECT_EQ(Count("admob", "", "created"), 0);
    EXPECT_EQ(Ads().ShowingMediumRectNow, c.recordsMediumRect);
  }
}

TEST_F(BannersTest, RemoveAllAdsStoresTheKeyEvenWithoutAnAdManager) {
  RegisterAllTypes();
  StartEngine({{"Scene", R"({"objects": [{"name": "Facade", "components": [{"type": "KT_AdsController"}]}]})"}});
  KT_AdsController::Instance->RemoveAllAds();
  EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds", 0), 1);
  // Without a manager there is nobody to restore the clock, so the facade must not freeze it.
  KT_AdsController::Instance->PlayIntAd();
  EXPECT_EQ(Time::timeScale, 1.0f);
}

// The close restores the rectangle and then asks for the top banners, which take it down.
TEST_F(BannersTest, AnAppOpenAdOverTheRectangleAloneRestoresItThenTheTopBannersFollow) {
  // With banner 2 off, the rectangle is the only surface up when the ad opens, which selects the
  // other restore branch, the one that logs B.
  StartAdMobOnly(R"(, "UseADMobBanner2": false)");
  Ads().ShowMediumRect();
  Seconds(6);
  ASSERT_TRUE(AdMobMrec());
  ASSERT_FALSE(Banner1());
  Ads().ShowAdMobAppOpen();
  EXPECT_FALSE(AdMobMrec());
  Seconds(4);
  EXPECT_TRUE(Logged("B"));
  EXPECT_FALSE(Ads().ShowingMediumRectNow);
  EXPECT_FALSE(AdMobMrec());
}
