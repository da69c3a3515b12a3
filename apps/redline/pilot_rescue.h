#pragma once
// PilotRescue: how the autopilot gets out of places a run can leave the car in. Standing
// with the gas held (the nose against a rail or a car) it backs out with the wheels turned
// the other way, which swings the nose round; when that has not freed the car within a few
// seconds, or the car has gone over a rail, or lies on its side, or the run has scored
// nothing for a minute (held up below the scoring speed), it gives the run up as a
// player would: the pause button, then the pause menu's menu button, so that the next run
// starts from the menu's buttons like every other.

#include <string>
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class KT_GamePlayHandler;
class VehicleController;

class PilotRescue {
 public:
  enum class Act { Drive, BackUp, GiveUp };

  // Once a frame of a run: what the car needs now. `gasHeld`: the autopilot means to move
  // forwards and holds the gas; `score`: the run's score so far.
  Act Check(const VehicleController& car, bool gasHeld, float score);
  // Presses what giving up needs this frame: the pause button, then (the panel shown) the
  // menu button. True once the way back to the menu has been asked for.
  bool PressGiveUp(KT_GamePlayHandler& game);
  // Beyond the rails or fallen below the road.
  static bool OffRoad(Vector3 position);
  // Why the run was given up, empty while it was not.
  const std::string& Reason() const { return reason_; }

 private:
  Act GiveUp(const char* why);

  int stuckFrames_ = 0;    // gas held, the car standing
  int backUpFrames_ = 0;   // left of backing up
  int slowFrames_ = 0;     // below the crawl speed, backing up or not
  int offRoadFrames_ = 0;  // beyond the rails or below the road
  int tippedFrames_ = 0;   // on its side or roof
  float lastScore_ = 0.0f;   // the run's score when it last rose
  int noScoreFrames_ = -1;   // since then; -1 before the run's first frame
  bool paused_ = false;    // the pause button has been pressed
  bool asked_ = false;     // the menu button has been pressed
  std::string reason_;
};
