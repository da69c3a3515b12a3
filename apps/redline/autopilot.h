#pragma once
// Autopilot: a driver that plays a highway run through the same controls a player touches
// (the gas, brake, left, right, nitro and horn buttons). It keeps to the lanes, overtakes
// close to pick up near misses, fires the nitro when the road ahead is clear, honks at
// slow cars, and now and then misjudges a gap. After a spin it turns back round, and when
// it is stuck against a rail or a car it backs out. Its choices come from its own seeded
// generator, so a seed replays the same run.

#include <cstdint>
#include <vector>
#include "platform/driving_template.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class KT_GamePlayHandler;
class KT_PedalButton;
class KT_HornButton;
class VehicleController;

class Autopilot {
 public:
  explicit Autopilot(uint32_t seed);
  // Called once before every frame while a highway run is on.
  void Drive(KT_GamePlayHandler& game);

 private:
  struct Gap {
    float ahead = 1e9f;  // m to the nearest car ahead in the lane, 1e9 when clear
  };
  // Gathers this frame's traffic near the car at `position` once; the buffer is reused, so
  // steady driving allocates nothing.
  void Survey(Vector3 position);
  Gap LookAhead(float laneX, Vector3 position, float range) const;
  float ChooseLane(Vector3 position, float currentLaneX);
  // -1 (full left) to 1 (full right) for a car at `position` heading `forward`: towards
  // targetX, or round towards the road's direction.
  float SteerTowards(Vector3 position, Vector3 forward, float targetX) const;
  void Steer(float steer);
  // Whether this frame belongs to backing out of a place the car is stuck in.
  bool BackingUp(const VehicleController& car, bool gasHeld);
  static void Hold(KT_PedalButton* button, bool down);
  uint32_t Next();
  float Chance() { return static_cast<float>(Next() % 10000) / 10000.0f; }

  struct Seen {
    float x, z;  // m
  };
  std::vector<Seen> traffic_;
  Ref<HighwayTraffic> lanesRef_;
  Ref<KT_HornButton> hornRef_;
  uint32_t state_;
  float targetLane_ = 2.0f;
  float passOffset_ = 0.0f;   // lateral offset towards a car being passed, for a near miss
  int misjudgeFrames_ = 0;    // frames left of looking too short a distance ahead
  int hornFrames_ = 0;
  int stuckFrames_ = 0;    // frames with the gas held and the car standing
  int backUpFrames_ = 0;   // frames left of backing up
};
