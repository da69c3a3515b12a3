/*
 * Runs free driving frame by frame: the first frame after a scene change takes the start time,
 * later ones let the pilot drive until the time and refill conditions are met, and then the game
 * is paused and its menu button pressed. SceneChanged must come between two stints, since it alone
 * clears the start time and the leaving flag. The stint count survives it, so the summary covers
 * all stints.
 */
#include "apps/redline/open_world_stint.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>
#include "core/pref_keys.h"
#include "driving/kt_game_play_handler.h"
#include "menus/scene_changer.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "vitals/car_health_manager.h"

void OpenWorldStint::SceneChanged() {
  since_ = -1;
  leaving_ = false;
  pauseFrames_ = 0;
  pilot_.Reset();
}

void OpenWorldStint::Frame(KT_GamePlayHandler& game, double simSeconds) {
  if (since_ < 0) {
    since_ = simSeconds;
    ++stints_;
    // The tally runs over every stint, so this baseline is what lets one stint tell its own
    // refills from earlier ones.
    refillsBefore_ = pilot_.Tally().refuels + pilot_.Tally().repairs;
  }
  // The pilot no longer drives once leaving is set. The counter reads 1 on the first call after
  // Paused and 2 on the next; testing for exactly 2 keeps later frames from clicking again.
  if (leaving_) {
    // The pause menu opened last frame: its menu button leaves the open world.
    if (++pauseFrames_ == 2)
      if (Transform* menu = game.transform->Find("PauseMenu/Panel/Menu"))
        if (auto* button = menu->gameObject->GetComponent<Button>()) button->Click();
    return;
  }
  const bool busy = pilot_.Drive(game);
  const double driven = simSeconds - since_;
  const bool refilled = pilot_.Tally().refuels + pilot_.Tally().repairs > refillsBefore_;
  // With a refill the stint may end at 240 s, without one at 480 s; a busy pilot or an open popup
  // puts off either.
  if (busy || driven < kSeconds || (!refilled && driven < kLongest) || game.isPopupActive) return;
  leaving_ = true;
  game.Paused();
}

std::string OpenWorldStint::ProgressLine(KT_GamePlayHandler& game, double simSeconds) const {
  const CarHealthManager* vitals = CarHealthManager::instance.Get();
  const VehicleController* car = game.playerCarController.Get();
  const float health = vitals && vitals->HealthBAr ? vitals->HealthBAr->FillAmount() * 100.0f : 100.0f;
  float speed = car ? car->Speed() : 0.0f;
  if (std::fabs(speed) < 0.5f) speed = 0.0f;  // standing: no "-0"
  return fmt::format("[{:7.1f}s] OpenWorld  {:>4.0f} km/h  fuel {:>3.0f}%  health {:>3.0f}%  ramps {}  cash {:>7}", simSeconds,
                     speed, vitals ? vitals->FuelAmount : 100.0f, health, game.RampJumpsRem,
                     PlayerPrefs::GetInt(PrefKeys::Currency, 0));
}

void OpenWorldStint::Summary(std::ostream& out) const {
  const OpenWorldTally& t = pilot_.Tally();
  out << fmt::format("  open world      {} stint(s), {} refuel(s), {} repair(s), {} car swap(s), {} ramp(s)\n", stints_,
                     t.refuels, t.repairs, t.swaps, t.ramps);
  out << fmt::format("  speed cameras   {} capture(s) paying {}, {} too slow\n", t.captures, t.captureRewards, t.tooSlow);
  out << fmt::format("  mode offers     {} accepted, {} declined\n", t.offersAccepted, t.offersDeclined);
}
