// The menu scene idle: after a fresh launch the menu is loaded and shown, and once its panels
// are up (a warm-up of 10 s) the heap allocations of each further frame are counted at the C
// allocator, with the frames that allocated and the most any one frame did.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include "apps/redline/game_types.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"
#include "support/malloc_counter.h"

int main() {
  RegisterAllTypes();
  auto data = std::filesystem::temp_directory_path() / "redline-bench-menu";
  std::filesystem::remove_all(data);
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, data.string(), 42});
  engine.Launch();
  const double frame = 1.0 / 60.0;
  // Boot hands over to the menu by itself; wait for it, then let the menu settle.
  for (int f = 0; f < 60 * 30 && SceneManager::GetActiveScene().buildIndex != 1; ++f) engine.Step(frame);
  if (SceneManager::GetActiveScene().buildIndex != 1) {
    std::fprintf(stderr, "menu_bench: the menu scene was not reached in 30 s\n");
    return 1;
  }
  // An app-open ad may cover the menu at first (the app is paused behind it): wait it out.
  for (int f = 0; f < 600 || (engine.IsAppPaused() && f < 60 * 60); ++f) engine.Step(frame);
  if (engine.IsAppPaused()) {
    std::fprintf(stderr, "menu_bench: the app stayed paused behind an ad\n");
    return 1;
  }
  const int frames = 3600;
  uint64_t total = 0, worst = 0;
  int allocating = 0, paused = 0;
  auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    uint64_t before = MallocCounter::Allocations();
    engine.Step(frame);
    uint64_t made = MallocCounter::Allocations() - before;
    paused += engine.IsAppPaused();
    total += made;
    worst = std::max(worst, made);
    allocating += made > 0;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("menu idle: %d frames (60 s) in %.3f s, %.1f us a frame\n", frames, seconds, seconds * 1e6 / frames);
  std::printf("frames behind a full-screen ad (no frame ran): %d\n", paused);
  std::printf("heap allocations: %llu (%.3f per frame); %d frames allocated, at most %llu in one\n",
              static_cast<unsigned long long>(total), static_cast<double>(total) / frames, allocating,
              static_cast<unsigned long long>(worst));
  return 0;
}
