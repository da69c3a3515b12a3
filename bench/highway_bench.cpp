// A 100 s time-attack highway run with 30 traffic cars, played headless by the autopilot:
// the cost against stepping the same Bullet world alone for the same number of steps, the
// speed-up over real time, and the heap allocations per frame in steady driving (counted by
// replacing the global operator new).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include "apps/redline/autopilot.h"
#include "apps/redline/game_types.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

int main() {
  using Clock = std::chrono::steady_clock;
  RegisterAllTypes();
  auto data = std::filesystem::temp_directory_path() / "redline-bench-highway";
  std::filesystem::remove_all(data);
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, data.string(), 42});
  engine.Launch();
  PlayerPrefs::SetInt("SelectedModeIndex", 2);  // TimeAttack
  PlayerPrefs::SetInt("SelectedPlayerCarIndex", 0);
  SceneManager::LoadScene(2);
  engine.Step(1.0 / 60.0);
  engine.Step(1.0 / 60.0);  // the car is spawned
  // Crashes still cost health, but never all of it: the run must last its full 100 s.
  if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance())
    if (KT_PlayerHandler* run = game->DrivenHandler()) run->currenthealth = 1e9f;
  Autopilot pilot(42);

  const double frame = 1.0 / 60.0;
  const long frames = static_cast<long>(100.0 / frame);
  uint64_t stepsBefore = engine.PhysicsStepCount();
  double nativeBefore = engine.Physics().NativeStepSeconds();
  long steadyFrames = 0, steadyAllocations = 0;
  auto start = Clock::now();
  for (long f = 0; f < frames; ++f) {
    KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
    if (game) pilot.Drive(*game);
    long before = allocations.load();
    engine.Step(frame);
    if (f >= 600) {  // after 10 s the run is in steady driving
      steadyAllocations += allocations.load() - before;
      ++steadyFrames;
    }
  }
  double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  uint64_t steps = engine.PhysicsStepCount() - stepsBefore;
  double nativeSeconds = engine.Physics().NativeStepSeconds() - nativeBefore;

  // The bare Bullet world of the run (its bodies, its vehicle actions), one fixed step at a
  // time as the world steps it, with none of the engine's work around the step.
  btDiscreteDynamicsWorld& world = engine.Physics().NativeWorld();
  auto bulletStart = Clock::now();
  for (uint64_t i = 0; i < steps; ++i) world.stepSimulation(Time::fixedDeltaTime, 0);
  double bulletSeconds = std::chrono::duration<double>(Clock::now() - bulletStart).count();

  std::printf("time-attack run: 100 s simulated in %.3f s (%.0fx real time), %llu physics steps\n", runSeconds,
              100.0 / runSeconds, static_cast<unsigned long long>(steps));
  std::printf("Bullet world alone, same steps: %.3f s; run / Bullet = %.2f\n", bulletSeconds, runSeconds / bulletSeconds);
  // After the run nothing drives the traffic, so the world alone steps cars at rest; inside
  // the run the same world steps them moving.
  std::printf("Bullet's own steps inside the run: %.3f s; run / those = %.2f\n", nativeSeconds, runSeconds / nativeSeconds);
  std::printf("heap allocations per frame in steady driving: %.3f (%ld over %ld frames)\n",
              steadyFrames ? static_cast<double>(steadyAllocations) / steadyFrames : 0.0, steadyAllocations, steadyFrames);
  return 0;
}
