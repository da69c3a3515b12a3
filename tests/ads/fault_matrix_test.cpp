// Every full-screen format on every network that serves it, under every outcome a network
// can produce, with callbacks delivered in order and reordered-and-duplicated: the game is
// never left frozen except behind the no-internet panel, the clock comes back, the app is
// not left paused, and the reward runs at most once and only when it was earned or the
// fallback allows it.

#include <gtest/gtest.h>
#include <iostream>
#include "platform/engine/device.h"
#include "platform/engine/player_prefs.h"
#include "tests/ads/ads_fixture.h"

namespace {
enum class Outcome { NoFill, LoadError, SlowLoad, DisplayFailed, ClosedEarly, Watched, NoConnection };
const char* Name(Outcome o) {
  const char* n[] = {"no fill", "load error", "load slower than the delay", "display failure", "closed early",
                     "watched", "no connection"};
  return n[static_cast<int>(o)];
}

struct Combination {
  std::string format;   // interstitial, rewarded, rewardedinterstitial, appopen
  std::string network;  // admob, max
  Outcome outcome;
  bool scrambled;       // reward and close reordered, every closing event twice
  bool fallback;        // rewarded requests: the interstitial fallback is allowed

  std::string Label() const {
    return network + "." + format + ", " + Name(outcome) + (scrambled ? ", reordered+duplicated" : "") +
           (format == "rewarded" ? (fallback ? ", fallback on" : ", fallback off") : "");
  }
  bool RewardedKind() const { return format == "rewarded" || format == "rewardedinterstitial"; }
  bool NoAd() const { return outcome == Outcome::NoFill || outcome == Outcome::LoadError || outcome == Outcome::SlowLoad; }
  // The reward the request must pay: earned, or one of the two fallbacks.
  int ExpectedRewards() const {
    if (!RewardedKind() || outcome == Outcome::NoConnection) return 0;
    if (outcome == Outcome::Watched) return 1;
    if (NoAd()) return format == "rewardedinterstitial" ? 1 : (fallback ? 1 : 0);
    return 0;
  }
  bool Shown() const { return outcome == Outcome::Watched || outcome == Outcome::ClosedEarly; }
};

std::vector<Combination> AllCombinations() {
  std::vector<Combination> all;
  const std::pair<const char*, std::vector<const char*>> formats[] = {
      {"interstitial", {"admob", "max"}}, {"rewarded", {"admob", "max"}}, {"rewardedinterstitial", {"admob"}},
      {"appopen", {"admob", "max"}}};
  for (const auto& [format, networks] : formats)
    for (const char* network : networks)
      for (int o = 0; o <= static_cast<int>(Outcome::NoConnection); ++o)
        for (bool scrambled : {false, true})
          for (bool fallback : std::string(format) == "rewarded" ? std::vector<bool>{false, true} : std::vector<bool>{false})
            all.push_back({format, network, static_cast<Outcome>(o), scrambled, fallback});
  return all;
}

class FaultMatrixTest : public AdsFixture {
 protected:
  void TearDown() override {
    AdsFixture::TearDown();
    Device::Reset();
  }

  std::vector<std::pair<std::string, std::string>> Knobs(const Combination& c) {
    std::string target = c.network + "." + c.format;
    std::vector<std::pair<std::string, std::string>> k;
    for (const char* other : {"admob", "max"})
      if (other != c.network && AdKnobs::Serves(other, c.format)) k.push_back({std::string(other) + "." + c.format, "fill=no"});
    switch (c.outcome) {
      case Outcome::NoFill: k.push_back({target, "fill=no"}); break;
      case Outcome::LoadError: k.push_back({target, "error=2"}); break;
      case Outcome::SlowLoad: k.push_back({target, "latency=8"}); break;
      case Outcome::DisplayFailed: k.push_back({target, "outcome=failed"}); break;
      case Outcome::ClosedEarly: k.push_back({target, "outcome=closed"}); break;
      case Outcome::Watched:
      case Outcome::NoConnection: k.push_back({target, "outcome=watched"}); break;
    }
    if (c.scrambled) {
      k.push_back({target, "order=reordered"});
      k.push_back({target, "duplicate=yes"});
    }
    return k;
  }

  void Request(const Combination& c, int& rewards) {
    if (c.outcome == Outcome::NoConnection) Device::internetReachability = NetworkReachability::NotReachable;
    auto reward = [&rewards] { ++rewards; };
    if (c.format == "interstitial") Facade().PlayIntAd();
    else if (c.format == "rewarded") Ads().ShowRewardedWithLoading(reward, c.fallback);
    else if (c.format == "rewardedinterstitial") Ads().ShowAdRewardedInterstitialWithLoading(reward);
    else {  // app open: the player comes back to the app
      engine->SetAppPaused(true);
      engine->SetAppPaused(false);
    }
  }

  void Run(const Combination& c) {
    SCOPED_TRACE(c.Label());
    engine.reset();
    Device::Reset();
    StartAds(Knobs(c));
    PlayerPrefs::DeleteAll();
    Seconds(0.5);
    if (c.format == "appopen" && c.network == "max") Ads().ShowAdMobAppOpenAtStart();
    Seconds(c.format == "appopen" ? 5.5 : 1.5);  // app-open ads wait for the gate after their load
    const float clockBefore = Time::timeScale;
    const size_t mark = LedgerSize();
    int rewards = 0;
    Request(c, rewards);
    Seconds(30);

    EXPECT_FALSE(engine->IsAppPaused());
    GameObject* panel = Child("Ads/NoInternet");
    if (Time::timeScale == 0.0f) {
      EXPECT_TRUE(panel->activeSelf()) << "frozen without the no-internet panel";
      EXPECT_EQ(c.outcome, Outcome::NoConnection);
      Ads().HideNoInternetPanel();
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, clockBefore);
    EXPECT_FALSE(Ads().AdYetToDisplayed);
    EXPECT_LE(rewards, 1);
    EXPECT_EQ(rewards, c.ExpectedRewards());
    EXPECT_EQ(Count(c.network, c.format, "shown", mark), c.Shown() ? 1 : 0);
    if (c.outcome == Outcome::NoConnection) {
      EXPECT_EQ(Count("", "", "shown", mark), 0);
    }
  }
};
}  // namespace

TEST_F(FaultMatrixTest, NoFormatNetworkOrOutcomeLeavesTheGameFrozenOrPaysARewardTwice) {
  std::vector<Combination> all = AllCombinations();
  for (const Combination& c : all) Run(c);
  std::cout << "fault matrix: " << all.size() << " combinations\n";
}
