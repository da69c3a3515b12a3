/*
 * Builds one table through which events with different argument lists can be cleared or watched in
 * the same way. Named wraps an event in closures that hide its argument types, and
 * GameStaticEvents returns the finished table.
 */
#include "apps/redline/game_static_events.h"

#include "core/datasaver.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"

namespace {
template <class... A>
GameStaticEvent Named(std::string name, Event<A...>& e) {
  // The closures hold the event by reference and so act on the game's own object, which must
  // outlive the table; static events do.
  return {std::move(name), [&e] { e.Clear(); },
          [&e](std::function<void()> hit) -> std::function<void()> {
            // The listener accepts whatever the event passes and drops it, so a hit says only that
            // a raise happened.
            ListenerId id = e.Add([hit](A...) { hit(); });
            // The id is kept by value, so each remover takes out its own listener.
            return [&e, id] { e.Remove(id); };
          }};
}
}  // namespace

const std::vector<GameStaticEvent>& GameStaticEvents() {
  using D = DATASAVER;
  // Built on the first call and shared by later ones.
  static const std::vector<GameStaticEvent> events{
      Named("DATASAVER.allCashUpdate", D::allCashUpdate),
      Named("DATASAVER.allBountyUpdate", D::allBountyUpdate),
      Named("DATASAVER.PolicekilledUpdate", D::PolicekilledUpdate),
      Named("DATASAVER.CivilianKilledUpdate", D::CivilianKilledUpdate),
      Named("DATASAVER.TotalDrive", D::TotalDrive),
      Named("DATASAVER.MissionPlayedevent", D::MissionPlayedevent),
      Named("DATASAVER.GangsterKilledEvent", D::GangsterKilledEvent),
      Named("DATASAVER.DriftScoreEvent", D::DriftScoreEvent),
      Named("DATASAVER.DestroypoliceCarEvent", D::DestroypoliceCarEvent),
      Named("DATASAVER.PurchaseTwoCarEvent", D::PurchaseTwoCarEvent),
      Named("DATASAVER.MissionCompletedevent", D::MissionCompletedevent),
      Named("DATASAVER.EnterBikeEvent", D::EnterBikeEvent),
      Named("KT_GamePlayHandler.OnPaused", KT_GamePlayHandler::OnPaused),
      Named("KT_GamePlayHandler.OnResumed", KT_GamePlayHandler::OnResumed),
      Named("KT_PlayerHandler.OnPlayerSpawned", KT_PlayerHandler::OnPlayerSpawned),
      Named("KT_PlayerHandler.OnNearMiss", KT_PlayerHandler::OnNearMiss),
      Named("KT_PlayerHandler.OnPlayerDied", KT_PlayerHandler::OnPlayerDied),
  };
  return events;
}
