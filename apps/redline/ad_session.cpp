/*
 * Turns scene loads into ad requests on the scene's facade and reads the outcome back from the
 * sandboxes. The listener added in the constructor drives it: a load that passes the checks in
 * OnSceneLoaded raises the entry count, which picks the ad format. Only granted rewards are
 * counted here; Summary takes its other figures from the sandboxes' own records.
 */
#include "apps/redline/ad_session.h"

#include <fmt/format.h>
#include <map>
#include <ostream>
#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "runtime/sandbox/sandboxes.h"

namespace {
constexpr int kRewardedEvery = 4;  // scene entries per rewarded offer taken
}  // namespace

AdSession::AdSession() {
  listener_ = SceneManager::sceneLoaded.Add([this](Scene scene) { OnSceneLoaded(scene); });
}

// The listener captures this, so it must be gone before the object is.
AdSession::~AdSession() { SceneManager::sceneLoaded.Remove(listener_); }

void AdSession::OnSceneLoaded(const Scene& scene) {
  if (scene.buildIndex == 0) return;
  if (!menuReached_) {
    menuReached_ = scene.buildIndex == 1;
    if (menuReached_) return;
  }
  KT_AdsController* facade = KT_AdsController::Instance.Get();
  if (!facade) return;  // a scene without a facade requests no ads
  ++entries_;
  // Entries 4, 8 and 12 take the rewarded branch, the others ask for an interstitial; without an
  // ads manager a fourth entry does too.
  if (entries_ % kRewardedEvery == 0 && facade->AdsManager) {
    // The callback holds its own share of the counter instead of this, so a reward granted after
    // the session's end still has a valid target.
    std::shared_ptr<int> rewards = rewards_;
    facade->AdsManager->ShowRewardedWithLoading([rewards] { ++*rewards; }, true);
  } else {
    facade->PlayIntAd();
  }
}

void AdSession::Summary(std::ostream& out) const {
  std::map<std::string, int> shown;  // "network.format", sorted for a stable summary
  for (const char* network : {"admob", "max"})
    for (const char* format : {"interstitial", "rewarded", "rewardedinterstitial", "appopen", "banner", "mrec"})
      if (int n = Sandboxes::Ledger().Count(network, format, "shown")) shown[std::string(network) + "." + format] = n;
  std::string list;
  for (const auto& [what, n] : shown) list += fmt::format("{}{} {}", list.empty() ? "" : ", ", what, n);
  out << fmt::format("  ads shown       {}\n", list.empty() ? "none" : list);
  out << fmt::format("  rewards granted {}\n", *rewards_);
  // From the services' totals, which count every record of the session, not only those kept.
  double firebase = Sandboxes::Analytics().ValueSum("ad_impression");
  int impressions = Sandboxes::Analytics().Count("ad_impression");
  out << fmt::format("  ad revenue      ${:.4f} in {} ad_impression events; ${:.4f} in {} SolarEngine reports\n", firebase,
                     impressions, Sandboxes::Solar().TotalRevenue(), Sandboxes::Solar().Total());
}
