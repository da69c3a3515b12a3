#pragma once
// Autopilot: a driver that plays a highway run through the same controls a player touches
// (the gas, brake, left, right, nitro and horn buttons, and the pause menu). It keeps to
// the lanes, judges the cars ahead by the time it would take to reach them (so an
// oncoming car counts as near much sooner than one going its way), overtakes close to pick
// up near misses, now and then takes an oncoming lane while it is clear, fires the nitro
// when the road ahead is clear, honks at slow cars, and now and then misjudges a gap.
// After a spin it turns back round; PilotRescue backs it out of where it is stuck and gives
// the run up through the pause menu when that fails. Its choices come from its own seeded
// generator, so a seed replays the same run.

#include <cstdint>
#include <string>
#include <vector>
#include "apps/redline/pilot_rescue.h"
#include "platform/driving_template.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class KT_GamePlayHandler;
class PedalButton;
class KT_HornButton;
class VehicleController;

class Autopilot {
 public:
  explicit Autopilot(uint32_t seed);
  // Called once before every frame while a highway run is on.
  void Drive(KT_GamePlayHandler& game);
  // Why the current run is being given up through the pause menu, empty while it is not.
  const std::string& GivingUp() const { return rescue_.Reason(); }

 private:
  struct Seen {
    float x, z;  // m
    float vz;    // m/s along +z, negative for oncoming cars
    float halfWidth, halfLength;  // m, of the body
  };
  // A fresh start for each run (a new drive controller).
  void StartRun(KT_GamePlayHandler& game);
  // Gathers this frame's traffic near the car once; the buffer is reused, so steady
  // driving allocates nothing.
  void Survey(Vector3 position);
  // Seconds until the car, at `speed` m/s, would reach the nearest car in the lane at
  // `laneX` (0 for a car alongside), and the nearest oncoming one; 99 when none is in reach.
  struct LaneView {
    float seconds = 99.0f;
    float oncoming = 99.0f;
  };
  LaneView View(float laneX, Vector3 position, float speed) const;
  // The cars in the car's own path, wherever it is between lanes: seconds to the nearest,
  // to the nearest oncoming one, and the braking (m/s²) stopping short of the others needs.
  struct Path {
    float seconds = 99.0f;
    float oncoming = 99.0f;
    float decel = 0.0f;
  };
  Path PathAhead(Vector3 position, float speed) const;
  static float Score(const LaneView& view);
  float PassOffset(Vector3 position, float speed) const;
  float ChooseLane(Vector3 position, float speed, float currentLaneX);
  // -1 (full left) to 1 (full right) for the car: towards targetX, or round towards the
  // road's direction.
  float SteerTowards(const VehicleController& car, float targetX) const;
  void Steer(KT_GamePlayHandler& game, float steer);
  void Boost(bool clear);
  void Honk(float ahead);
  static void Hold(PedalButton* button, bool down);
  uint32_t Next();
  float Chance() { return static_cast<float>(Next() % 10000) / 10000.0f; }

  std::vector<Seen> traffic_;
  Ref<KT_GamePlayHandler> run_;
  Ref<HighwayTraffic> lanesRef_;
  Ref<KT_HornButton> hornRef_;
  PilotRescue rescue_;
  uint32_t state_;
  float targetLane_ = 2.0f;
  float passOffset_ = 0.0f;   // lateral offset towards a car being passed, for a near miss
  int misjudgeFrames_ = 0;    // frames left of judging gaps too short
  int hornFrames_ = 0;
  int againstFrames_ = 0;     // frames left of wanting an oncoming lane
  float halfWidth_ = 0.9f, halfLength_ = 2.1f;  // m, of the car driven
};
