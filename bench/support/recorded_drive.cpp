/*
 * Plays a drive in the engine, timing it and sorting its heap allocations by kind of frame, while
 * a WorldRecording takes the state after each physics step. If the recording is complete, Replay
 * then times the same steps in a plain Bullet world and in the engine's own world.
 */
#include "support/recorded_drive.h"

#include <chrono>

#include "platform/engine/time.h"
#include "platform/vehicle_kit.h"
#include "runtime/core/engine.h"
#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/physics_world.h"
#include "support/malloc_counter.h"
#include "support/plain_bullet_car.h"
#include "support/plain_bullet_world.h"
#include "support/service_records.h"
#include "support/world_recording.h"

// Kept out of line so that a profiler sees the engine's frame apart from the bench's own
// bookkeeping.
[[gnu::noinline]] void StepFrame(Engine& engine, double frame) { engine.Step(frame); }

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr long kSettleFrames = 600;  // after 10 s the drive is in steady driving

void Replay(Engine& engine, VehicleController& car, WorldRecording& recording, DriveFigures& out) {
  btDiscreteDynamicsWorld& world = engine.Physics().NativeWorld();
  out.bodies = world.getNumCollisionObjects();
  {
    // The inner scope destroys the plain world before the engine's own world is timed.
    PlainBulletWorld plain(world, recording.Start(), PlainBulletCarOf(engine, car), ToBt(engine.Physics().Gravity()));
    out.plainBodies = plain.BodyCount();
    out.plainSeconds = recording.ReplayIn(plain, Time::fixedDeltaTime);
    out.plainWheelContacts = plain.WheelContacts();
  }
  out.bulletSeconds = recording.Replay(Time::fixedDeltaTime, ToBt(engine.Physics().Gravity()));
  out.replayed = true;
}
}  // namespace

DriveFigures RecordAndReplay(Engine& engine, VehicleController& car, double seconds, const std::function<void()>& drive) {
  using Clock = std::chrono::steady_clock;
  DriveFigures out;
  // A part of a frame is dropped: 0.99 s gives 59 frames.
  const long frames = static_cast<long>(seconds / kFrame);
  WorldRecording recording(engine.Physics().NativeWorld(), static_cast<size_t>(frames));
  // Taken before the loop, so that the recording begins with the state the first step starts from.
  recording.Take();
  const uint64_t stepsBefore = engine.PhysicsStepCount();
  const double nativeBefore = engine.Physics().NativeStepSeconds();
  bool recorded = true;
  for (long f = 0; f < frames; ++f) {
    auto start = Clock::now();
    drive();
    // Read after drive(), whose allocations are thus left out although its time counts in
    // runSeconds.
    long before = static_cast<long>(MallocCounter::Allocations());
    size_t records = ServiceRecords();
    uint64_t steps = engine.PhysicsStepCount();
    StepFrame(engine, kFrame);
    if (f >= kSettleFrames) {
      long made = static_cast<long>(MallocCounter::Allocations()) - before;
      // A change in the service records assigns all the frame's allocations to the ad figures.
      if (ServiceRecords() != records) {
        out.adAllocations += made;
        ++out.adFrames;
      } else {
        out.steadyAllocations += made;
        ++out.steadyFrames;
      }
    }
    out.runSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    // At 60 frames a second and 50 steps a second a frame takes at most one step.
    uint64_t taken = engine.PhysicsStepCount() - steps;
    // Two steps in one frame would leave the state between them unrecorded, which rules out the
    // replay for good.
    if (taken > 1) recorded = false;
    if (taken == 1) recorded = recording.Take() && recorded;
    // Weighted by steps to match the plain world's count per step: four wheels down add 4 in a
    // frame with a step and nothing in one without.
    out.wheelContacts += car.WheelsOnGround() * static_cast<long>(taken);
  }
  out.steps = engine.PhysicsStepCount() - stepsBefore;
  out.nativeSeconds = engine.Physics().NativeStepSeconds() - nativeBefore;
  if (recorded && recording.Steps() == out.steps) Replay(engine, car, recording, out);
  return out;
}
