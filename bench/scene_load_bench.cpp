// Loading the highway from the menu: the heap allocations (counted at the C allocator) and
// the time of the frame that loads the scene and of the first frame after it, in which the
// scene's objects start (the traffic makes its cars from their templates), over five loads.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include "apps/redline/game_types.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"
#include "support/malloc_counter.h"

namespace {
struct FrameCost {
  uint64_t allocations;
  double micros;
};

FrameCost Measure(Engine& engine) {
  uint64_t before = MallocCounter::Allocations();
  auto start = std::chrono::steady_clock::now();
  engine.Step(1.0 / 60.0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {MallocCounter::Allocations() - before, seconds * 1e6};
}
}  // namespace

int main() {
  RegisterAllTypes();
  auto data = std::filesystem::temp_directory_path() / "redline-bench-scene-load";
  std::filesystem::remove_all(data);
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, data.string(), 42});
  engine.Launch();
  PlayerPrefs::SetInt("SelectedModeIndex", 2);
  PlayerPrefs::SetInt("SelectedPlayerCarIndex", 0);
  std::printf("%5s  %22s  %28s\n", "load", "load frame: allocs, us", "first frame after: allocs, us");
  for (int load = 1; load <= 5; ++load) {
    SceneManager::LoadScene(1);
    for (int f = 0; f < 10; ++f) engine.Step(1.0 / 60.0);
    SceneManager::LoadScene(2);
    FrameCost loading = Measure(engine);
    FrameCost first = Measure(engine);
    std::printf("%5d  %14llu %7.0f  %20llu %7.0f\n", load, static_cast<unsigned long long>(loading.allocations),
                loading.micros, static_cast<unsigned long long>(first.allocations), first.micros);
  }
  return 0;
}
