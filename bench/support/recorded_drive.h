#pragma once
// A drive recorded and replayed, the measurement the highway and open-world benches share:
// frames of 1/60 s are played with a pilot at the wheel while the physics world is recorded
// after every step; then the same bodies are stepped through the recording in a world of
// Bullet alone (plain_bullet_world.h) and in the engine's own Bullet world. Heap
// allocations are counted per frame after the first 10 s, frames in which an ad network
// answered or an analytics event was recorded apart from the others.

#include <cstdint>
#include <functional>

class Engine;
class VehicleController;

// What one repetition measured.
struct DriveFigures {
  bool replayed = false;  // false when the run took more than one step in a frame, or lost bodies
  uint64_t steps = 0;
  double runSeconds = 0, plainSeconds = 0, bulletSeconds = 0, nativeSeconds = 0;
  long steadyFrames = 0, steadyAllocations = 0, adFrames = 0, adAllocations = 0;
  long wheelContacts = 0, plainWheelContacts = 0;
  int bodies = 0, plainBodies = 0;
  double Ratio() const { return runSeconds / plainSeconds; }
  double EngineWorldRatio() const { return runSeconds / bulletSeconds; }
};

// Plays `seconds` of frames, calling `drive` before each, with `car` the driven car, then
// replays the recording. The run's time counts the drive and the engine's frame only.
DriveFigures RecordAndReplay(Engine& engine, VehicleController& car, double seconds, const std::function<void()>& drive);
