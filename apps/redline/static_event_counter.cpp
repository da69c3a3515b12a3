#include "apps/redline/static_event_counter.h"

#include "core/datasaver.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"

namespace {
// Adds a counting listener; returns how to remove it again.
using Subscribe = std::function<std::function<void()>(std::function<void()> hit)>;

template <class... A>
Subscribe Watch(Event<A...>& e) {
  return [&e](std::function<void()> hit) -> std::function<void()> {
    ListenerId id = e.Add([hit](A...) { hit(); });
    return [&e, id] { e.Remove(id); };
  };
}

const std::vector<std::pair<std::string, Subscribe>>& Events() {
  using D = DATASAVER;
  static const std::vector<std::pair<std::string, Subscribe>> events{
      {"DATASAVER.allCashUpdate", Watch(D::allCashUpdate)},
      {"DATASAVER.allBountyUpdate", Watch(D::allBountyUpdate)},
      {"DATASAVER.PolicekilledUpdate", Watch(D::PolicekilledUpdate)},
      {"DATASAVER.CivilianKilledUpdate", Watch(D::CivilianKilledUpdate)},
      {"DATASAVER.TotalDrive", Watch(D::TotalDrive)},
      {"DATASAVER.MissionPlayedevent", Watch(D::MissionPlayedevent)},
      {"DATASAVER.GangsterKilledEvent", Watch(D::GangsterKilledEvent)},
      {"DATASAVER.DriftScoreEvent", Watch(D::DriftScoreEvent)},
      {"DATASAVER.DestroypoliceCarEvent", Watch(D::DestroypoliceCarEvent)},
      {"DATASAVER.PurchaseTwoCarEvent", Watch(D::PurchaseTwoCarEvent)},
      {"DATASAVER.MissionCompletedevent", Watch(D::MissionCompletedevent)},
      {"DATASAVER.EnterBikeEvent", Watch(D::EnterBikeEvent)},
      {"KT_GamePlayHandler.OnPaused", Watch(KT_GamePlayHandler::OnPaused)},
      {"KT_GamePlayHandler.OnResumed", Watch(KT_GamePlayHandler::OnResumed)},
      {"KT_PlayerHandler.OnPlayerSpawned", Watch(KT_PlayerHandler::OnPlayerSpawned)},
      {"KT_PlayerHandler.OnNearMiss", Watch(KT_PlayerHandler::OnNearMiss)},
      {"KT_PlayerHandler.OnPlayerDied", Watch(KT_PlayerHandler::OnPlayerDied)},
  };
  return events;
}
}  // namespace

bool StaticEventCounter::Known(const std::string& name) {
  for (const auto& [n, subscribe] : Events())
    if (n == name) return true;
  return false;
}

std::string StaticEventCounter::KnownNames() {
  std::string list;
  for (const auto& [n, subscribe] : Events()) list += (list.empty() ? "" : ", ") + n;
  return list;
}

void StaticEventCounter::Attach() {
  Detach();
  for (const auto& [name, subscribe] : Events()) {
    counts_[name] = 0;
    unsubscribe_.push_back(subscribe([this, n = name] { ++counts_[n]; }));
  }
}

void StaticEventCounter::Detach() {
  for (auto& remove : unsubscribe_) remove();
  unsubscribe_.clear();
  counts_.clear();
}

int StaticEventCounter::Count(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}
