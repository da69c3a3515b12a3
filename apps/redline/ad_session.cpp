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
  if (entries_ % kRewardedEvery == 0 && facade->AdsManager) {
    std::shared_ptr<int> rewards = rewards_;
    facade->AdsManager->ShowRewardedWithLoading([rewards] { ++*rewards; }, true);
  } else {
    facade->PlayIntAd();
  }
}

void AdSession::Summary(std::ostream& out) const {
  std::map<std::string, int> shown;  // "network.format", sorted for a stable summary
  for (const auto& e : Sandboxes::Ledger().Entries())
    if (e.event == "shown") ++shown[e.network + "." + e.format];
  std::string list;
  for (const auto& [what, n] : shown) list += fmt::format("{}{} {}", list.empty() ? "" : ", ", what, n);
  out << fmt::format("  ads shown       {}\n", list.empty() ? "none" : list);
  out << fmt::format("  rewards granted {}\n", *rewards_);
  double firebase = 0;
  int impressions = 0;
  for (const auto& e : Sandboxes::Analytics().Events()) {
    if (e.name != "ad_impression") continue;
    ++impressions;
    for (const auto& p : e.parameters)
      if (p.name == "value") firebase += std::get<double>(p.value);
  }
  double solar = 0;
  for (const auto& r : Sandboxes::Solar().Reports()) solar += r.ecpm / 1000.0;
  out << fmt::format("  ad revenue      ${:.4f} in {} ad_impression events; ${:.4f} in {} SolarEngine reports\n", firebase,
                     impressions, solar, Sandboxes::Solar().Reports().size());
}
