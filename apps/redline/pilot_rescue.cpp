#include "apps/redline/pilot_rescue.h"

#include <cmath>
#include "driving/kt_game_play_handler.h"
#include "driving/pause_menu.h"
#include "platform/engine/button.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"

namespace {
constexpr int kFps = 60;                   // frames a second of `redline play`
constexpr float kStuckSpeed = 3.0f;        // km/h
constexpr int kStuckFrames = 3 * kFps / 2;  // standing that long with the gas held starts a back-up
constexpr int kBackUpFrames = 2 * kFps;
constexpr float kCrawlSpeed = 5.0f;        // km/h
constexpr int kGiveUpFrames = 6 * kFps;    // crawling that long, backing up or not, ends the run
constexpr float kRoadHalfWidth = 12.0f;    // m, the inner faces of the rails
constexpr float kBelowRoad = -1.0f;        // m of the car's origin: it has fallen off
constexpr int kOffRoadFrames = kFps / 2;
constexpr float kTippedUp = 0.4f;          // the body's up vector's height: on its side below it
constexpr int kTippedFrames = 2 * kFps;
constexpr int kNoScoreFrames = 60 * kFps;  // a run that scores nothing that long is not worth going on with

Button* ButtonAt(Transform* parent, const char* path) {
  Transform* t = parent ? parent->Find(path) : nullptr;
  return t && t->gameObject->activeInHierarchy() ? t->gameObject->GetComponent<Button>() : nullptr;
}
}  // namespace

bool PilotRescue::OffRoad(Vector3 p) { return std::fabs(p.x) > kRoadHalfWidth || p.y < kBelowRoad; }

PilotRescue::Act PilotRescue::GiveUp(const char* why) {
  if (reason_.empty()) reason_ = why;
  return Act::GiveUp;
}

PilotRescue::Act PilotRescue::Check(const VehicleController& car, bool gasHeld, float score) {
  if (!reason_.empty()) return Act::GiveUp;
  offRoadFrames_ = OffRoad(car.transform->Position()) ? offRoadFrames_ + 1 : 0;
  if (offRoadFrames_ >= kOffRoadFrames) return GiveUp("the car left the road");
  tippedFrames_ = car.transform->Up().y < kTippedUp ? tippedFrames_ + 1 : 0;
  if (tippedFrames_ >= kTippedFrames) return GiveUp("the car lay on its side");
  if (noScoreFrames_ < 0 || score > lastScore_) {
    lastScore_ = score;
    noScoreFrames_ = 0;
  } else if (++noScoreFrames_ >= kNoScoreFrames) {
    return GiveUp("the run scored nothing for a minute");
  }
  float speed = std::fabs(car.Speed());
  slowFrames_ = speed < kCrawlSpeed ? slowFrames_ + 1 : 0;
  if (slowFrames_ >= kGiveUpFrames) return GiveUp("the car stayed stuck");
  if (backUpFrames_ > 0) {
    --backUpFrames_;
    return Act::BackUp;
  }
  stuckFrames_ = gasHeld && speed < kStuckSpeed ? stuckFrames_ + 1 : 0;
  if (stuckFrames_ < kStuckFrames) return Act::Drive;
  stuckFrames_ = 0;
  backUpFrames_ = kBackUpFrames;
  return Act::BackUp;
}

bool PilotRescue::PressGiveUp(KT_GamePlayHandler& game) {
  if (asked_) return true;
  if (!paused_) {
    if (Button* pause = ButtonAt(game.transform, "HUD/Pause")) {
      pause->Click();
      paused_ = true;
    }
    return false;
  }
  PauseMenu* menu = FindObjectOfType<PauseMenu>();
  // The menu button, not the restart one: every run starts from the menu's buttons.
  Button* home = menu && menu->panel ? ButtonAt(menu->panel->transform, "Menu") : nullptr;
  if (!home) return false;
  home->Click();
  asked_ = true;
  return true;
}
