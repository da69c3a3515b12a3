/*
 * Checks which reporting service a paid ad impression reaches and with which values. The filter
 * cases call the paid callback directly, while the other tests show an ad, let time run and then
 * read what the sandboxed Firebase and Solar services recorded. MAX revenue skips Firebase when
 * the network name is one of three AdMob spellings, AdMob's own revenue goes to Solar alone, and
 * banners reach Solar only with ShowBannerDataSolar on.
 */
#include <gtest/gtest.h>
#include <fstream>
#include "tests/ads/ads_fixture.h"
#include "tests/support/param_name.h"

namespace {
class RevenueTest : public AdsFixture {
 protected:
  int Impressions() { return Sandboxes::Analytics().Count("ad_impression"); }
  // Null until something has been reported, so callers assert on it before they read through it.
  const SolarImpressionReport* LastSolar() {
    const auto& r = Sandboxes::Solar().Reports();
    return r.empty() ? nullptr : &r.back();
  }
};

struct NetworkNameCase {
  const char* name;
  bool reachesFirebase;
};
// The quotes make trailing spaces visible in a failure message, where the AdMob spellings would
// otherwise look alike.
void PrintTo(const NetworkNameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }
class RevenueFilterTest : public RevenueTest, public ::testing::WithParamInterface<NetworkNameCase> {};
}  // namespace

TEST_P(RevenueFilterTest, OnlyTheExactAdMobSpellingsAreKeptOutOfFirebase) {
  StartAds();
  Frames(1);
  Ads().OnAdRevenuePaidEvent("max-i", MaxAdInfo{"max-i", "INTER", GetParam().name, "", 0.004});
  EXPECT_EQ(Impressions(), GetParam().reachesFirebase ? 1 : 0);
  EXPECT_EQ(Sandboxes::Analytics().Count("impressionCall"), GetParam().reachesFirebase ? 1 : 0);
  // The console line is written even for a filtered name, and the unit id runs straight into
  // "Network Name" with no space between.
  EXPECT_TRUE(Logged(std::string("revenue paid: max-iNetwork Name :") + GetParam().name));
}

// Matching is by exact text: one trailing space is still filtered, but two trailing spaces or
// lower case get through to Firebase. ParamName must keep the spellings that differ only in
// trailing spaces apart, because gtest rejects duplicate test names in a suite.
INSTANTIATE_TEST_SUITE_P(Cases, RevenueFilterTest,
                         ::testing::Values(NetworkNameCase{"Google AdMob", false}, NetworkNameCase{"Google AdMob ", false},
                                           NetworkNameCase{"AdMob", false}, NetworkNameCase{"google admob", true},
                                           NetworkNameCase{"Google AdMob  ", true}, NetworkNameCase{"AppLovin", true}),
                         [](const auto& test) { return ParamName(test.param.name); });

TEST_F(RevenueTest, AMaxRewardedImpressionReportsBothServicesWithItsECPM) {
  // The underscore in the knob's value stands for a space: Unity_Ads is reported as Unity Ads.
  StartAds({{"max.rewarded", "revenue=0.004"}, {"max.rewarded", "network=Unity_Ads"}});
  Seconds(2);
  Ads().ShowRewardedWithLoading(nullptr, false);
  Seconds(6);  // MAX's callbacks reach the game once the ad has closed
  ASSERT_EQ(Impressions(), 1);
  const AnalyticsEvent& e = Sandboxes::Analytics().Events().back();
  ASSERT_EQ(e.parameters.size(), 6u);
  const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(e.parameters[i].name, names[i]);
  EXPECT_EQ(std::get<KeptAnalyticsParameter::Text>(e.parameters[0].value), "AppLovin");
  EXPECT_EQ(std::get<KeptAnalyticsParameter::Text>(e.parameters[1].value), "Unity Ads");
  EXPECT_EQ(std::get<KeptAnalyticsParameter::Text>(e.parameters[2].value), "max-rw");
  EXPECT_EQ(std::get<KeptAnalyticsParameter::Text>(e.parameters[3].value), "REWARDED");
  EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), 0.004);
  EXPECT_EQ(std::get<KeptAnalyticsParameter::Text>(e.parameters[5].value), "USD");
  const SolarImpressionReport* s = LastSolar();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->adType, 1);
  // eCPM is revenue per thousand impressions, so 0.004 * 1000 = 4.0.
  EXPECT_DOUBLE_EQ(s->ecpm, 4.0);
  EXPECT_EQ(s->adNetworkPlatform, "Unity Ads");
  EXPECT_EQ(s->mediationPlatform, "MAX");
  EXPECT_EQ(s->adNetworkADID, "max-rw");
  EXPECT_EQ(Ads().RewardedImpCount, 1);
}

TEST_F(RevenueTest, AMaxImpressionServedByAdMobSkipsFirebaseButReachesSolarEngine) {
  StartAds({{"max.interstitial", "network=AdMob"}});
  Seconds(2);
  Facade().PlayIntAd();
  Seconds(5);
  EXPECT_EQ(Impressions(), 0);
  ASSERT_NE(LastSolar(), nullptr);
  EXPECT_EQ(LastSolar()->adType, 3);
  EXPECT_EQ(LastSolar()->adNetworkPlatform, "AdMob");
}

TEST_F(RevenueTest, AnAdMobBannerPaidEventOf500MillionthsReportsAnECPMOfHalfADollar) {
  // With the MAX banner switch off the banner comes from AdMob. Its 0.0005 dollars are 500
  // millionths, and 0.0005 * 1000 gives the expected 0.5.
  StartAds({{"admob.banner", "revenue=0.0005"}, {"admob.banner", "refresh=0"}},
           R"(, "ShowBannerDataSolar": true, "MAXBannerADSwitch": false)");
  Frames(2);
  Ads().ShowTopBannerWithMediation();
  Seconds(0.6);
  ASSERT_NE(LastSolar(), nullptr);
  EXPECT_DOUBLE_EQ(LastSolar()->ecpm, 0.5);
  EXPECT_EQ(LastSolar()->adType, 5);
  EXPECT_EQ(LastSolar()->adNetworkPlatform, "AdMob");
  EXPECT_EQ(LastSolar()->mediationPlatform, "Google");
  EXPECT_EQ(Impressions(), 0);  // AdMob's own revenue is never sent to Firebase
}

TEST_F(RevenueTest, WithoutShowBannerDataSolarBannerRevenueReachesOnlyFirebase) {
  StartAds({{"max.banner", "refresh=1"}, {"max.banner", "network=Mintegral"}, {"admob.banner", "refresh=1"}});
  Seconds(1);
  Ads().ShowTopBannerWithMediation();
  Seconds(2.5);
  // A lower bound, because refreshes during the 2.5 s can add further impressions.
  EXPECT_GE(Impressions(), 1);
  EXPECT_EQ(Sandboxes::Solar().Reports().size(), 0u);
  EXPECT_EQ(Ads().BannerImpCount, 0);
}

TEST_F(RevenueTest, AnalyticsEventsAreAppendedToTheDataDirectory) {
  StartAds({{"max.interstitial", "revenue=0.25"}});
  Seconds(2);
  Facade().PlayIntAd();
  Seconds(5);
  std::ifstream in(data.Path() / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One paid impression writes two lines, impressionCall first and then ad_impression.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"name":"impressionCall","params":{}})");
  EXPECT_EQ(lines[1], R"({"name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"AppLovin",)"
                      R"("ad_unit_name":"max-i","ad_format":"INTER","value":0.25,"currency":"USD"}})");
}
