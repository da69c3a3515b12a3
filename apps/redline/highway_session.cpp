#include "apps/redline/highway_session.h"

#include "apps/redline/pilot_rescue.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>
#include "core/pref_keys.h"
#include "driving/kt_game_over_panel.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "menus/scene_changer.h"
#include "platform/driving_template.h"
#include "platform/engine/button.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"

namespace {
const char* const kModeNames[] = {"OneWay", "TwoWay", "TimeAttack", "Bomb", "OpenWorld"};
constexpr int kHighwayScenes[] = {2, 3, 4};
constexpr int kOpenWorldVisitEvery = 4;  // menu visits
constexpr double kMenuDwell = 2.0;     // s on the menu before choosing
constexpr double kResultsDwell = 4.0;  // s on the results page before leaving

}  // namespace

HighwaySession::HighwaySession(uint32_t seed, std::ostream& out) : out_(out), pilot_(seed), openWorld_(seed) {}

void HighwaySession::BeforeFrame(double simSeconds, double frameSeconds) {
  Scene scene = SceneManager::GetActiveScene();
  if (scene.handle != lastScene_) {
    lastScene_ = scene.handle;
    leaving_ = toldGivingUp_ = false;
    menuSince_ = resultsSince_ = -1;
    panel_ = nullptr;
    stalls_.Break();
    menu_.NewVisit();
    openWorld_.SceneChanged();
    if (scene.name == "MainMenu") ++menuVisits_;
  }
  // The menu has no drive controller: looking for one there would search the scene each frame.
  const bool menu = scene.name == "MainMenu";
  KT_GamePlayHandler* game = menu ? nullptr : KT_GamePlayHandler::Instance();
  WatchSpeed(game, simSeconds, frameSeconds);
  if (leaving_) return;
  if (menu) OnMenu(simSeconds);
  else if (game && game->IsHighway()) OnHighway(*game, simSeconds);
  else if (game) openWorld_.Frame(*game, simSeconds);
}

void HighwaySession::OnMenu(double simSeconds) {
  if (menuSince_ < 0) menuSince_ = simSeconds;
  if (rewards_.OnMenu(simSeconds)) return;
  if (simSeconds - menuSince_ < kMenuDwell) return;
  // Every fourth visit to the menu picks the open world's scene button instead of a highway.
  const int scene = menuVisits_ % kOpenWorldVisitEvery == 0 ? OpenWorldStint::kBuildIndex : kHighwayScenes[nextRun_ % 3];
  if (menu_.Frame(simSeconds, nextRun_, nextRun_ % 4, scene)) leaving_ = true;
}

void HighwaySession::OnHighway(KT_GamePlayHandler& game, double simSeconds) {
  KT_PlayerHandler* run = game.DrivenHandler();
  if (run && !run->gameOver) {
    pilot_.Drive(game);
    if (!pilot_.GivingUp().empty() && !toldGivingUp_) {
      toldGivingUp_ = true;
      if (liveLine_) out_ << "\r\033[K";
      out_ << fmt::format("run {} given up from the pause menu at {:.1f} s: {}\n", runs_.size() + 1, simSeconds,
                          pilot_.GivingUp());
    }
    return;
  }
  KT_GameOverPanel* panel = ResultsPanel();
  if (!panel || !panel->content || !panel->content->activeSelf()) return;
  if (resultsSince_ < 0) {
    resultsSince_ = simSeconds;
    RecordRun(game, *panel);
  }
  if (simSeconds - resultsSince_ < kResultsDwell) return;
  // Odd runs go on to the open world, through whichever of its two buttons the page shows.
  Transform* menu = panel->content->transform->Find("Menu");
  if (runs_.size() % 2 == 1)
    for (const char* name : {"OpenWorld", "Continue"})
      if (Transform* t = panel->content->transform->Find(name); t && t->gameObject->activeSelf()) menu = t;
  if (Button* button = menu ? menu->gameObject->GetComponent<Button>() : nullptr) {
    button->Click();
    leaving_ = true;
  }
}

// A frame counts as crawling while a run is on and its car has health left but moves at
// less than the watch's speed either way, or has left the road (a fall is no driving,
// whatever its speed); whatever else comes between two such frames ends the stretch.
void HighwaySession::WatchSpeed(KT_GamePlayHandler* game, double simSeconds, double frameSeconds) {
  KT_PlayerHandler* run = game && game->IsHighway() ? game->DrivenHandler() : nullptr;
  VehicleController* car = game ? game->playerCarController.Get() : nullptr;
  if (!run || !car || run->gameOver || run->currenthealth <= 0.0f) {
    stalls_.Break();
    return;
  }
  bool crawling = std::fabs(car->Speed()) < StallWatch::kSlowSpeed || PilotRescue::OffRoad(car->transform->Position());
  stalls_.Frame(simSeconds, frameSeconds, crawling);
}

// The search skips inactive objects, so a cached panel that is no longer active is searched
// for again: with one panel in the scene the answer is the search's at every frame.
KT_GameOverPanel* HighwaySession::ResultsPanel() {
  KT_GameOverPanel* panel = panel_.Get();
  if (!panel || !panel->gameObject->activeInHierarchy()) {
    panel = FindObjectOfType<KT_GameOverPanel>();
    panel_ = panel;
  }
  return panel;
}

void HighwaySession::RecordRun(KT_GamePlayHandler& game, const KT_GameOverPanel& panel) {
  KT_PlayerHandler* h = game.DrivenHandler();
  if (!h) return;
  RunRecord r;
  r.number = static_cast<int>(runs_.size()) + 1;
  r.mode = kModeNames[static_cast<int>(game.mode)];
  r.scene = SceneManager::GetActiveScene().name;
  const auto& cars = DrivingTemplate::Get().Cars();
  r.car = game.selectedCarIndex >= 0 && game.selectedCarIndex < static_cast<int>(cars.size())
              ? cars[static_cast<size_t>(game.selectedCarIndex)].name
              : "?";
  r.score = static_cast<int>(h->score);
  r.distance = h->distance;
  r.nearMisses = h->nearMisses;
  r.bestCombo = h->maxCombo;
  r.highSpeed = h->highSpeedTotal;
  r.opposite = h->opposideDirectionTotal;
  r.money = panel.totalMoneyabc;
  runs_.push_back(r);
  ++nextRun_;
  PrintRunTable(r);
}

void HighwaySession::PrintRunTable(const RunRecord& r) const {
  if (liveLine_) out_ << "\r\033[K";
  out_ << fmt::format("run {} — {} on {} in the {}\n", r.number, r.mode, r.scene, r.car);
  out_ << fmt::format("  score            {:>8}\n", r.score);
  out_ << fmt::format("  distance         {:>8.2f} km\n", r.distance);
  out_ << fmt::format("  near misses      {:>8}\n", r.nearMisses);
  out_ << fmt::format("  best combo       {:>8}\n", r.bestCombo);
  out_ << fmt::format("  high speed       {:>8.1f} s\n", r.highSpeed);
  out_ << fmt::format("  against traffic  {:>8.1f} s\n", r.opposite);
  out_ << fmt::format("  money credited   {:>8}\n", r.money);
}

std::string HighwaySession::ProgressLine(double simSeconds) const {
  Scene scene = SceneManager::GetActiveScene();
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  if (game && !game->IsHighway() && scene.buildIndex == OpenWorldStint::kBuildIndex) return openWorld_.ProgressLine(*game, simSeconds);
  KT_PlayerHandler* h = game && game->IsHighway() ? game->DrivenHandler() : nullptr;
  if (!h) return fmt::format("[{:7.1f}s] {:<12} cash {:>7}", simSeconds, scene.name, PlayerPrefs::GetInt(PrefKeys::Currency, 0));
  std::string extra = game->mode == Mode::TimeAttack ? fmt::format("clock {:5.1f}s", h->timeLeft)
                      : game->mode == Mode::Bomb     ? fmt::format("bomb {:5.1f}", h->bombHealth)
                                                     : std::string("           ");
  return fmt::format("[{:7.1f}s] {:<10} {:>4.0f} km/h  score {:>7.0f}  near misses {:>3}  health {:>3.0f}  {}", simSeconds,
                     kModeNames[static_cast<int>(game->mode)], h->speed, h->score, h->nearMisses, h->currenthealth, extra);
}
