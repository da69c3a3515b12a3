// One frame of 1,000 active components with an Update, and loading the menu scene.

#include <benchmark/benchmark.h>
#include <filesystem>
#include "apps/redline/game_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"

namespace {
struct Spinner : Component {
  void Update() override { angle += 1.0f; }
  float angle = 0;
};

std::string DataDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  return dir.string();
}

void BM_FrameOf1000Updates(benchmark::State& state) {
  RegisterAllTypes();
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, DataDir("redline-bench-frame"), 1});
  for (int i = 0; i < 1000; ++i) GameObject::Create("S")->AddComponent<Spinner>();
  engine.Step(1.0 / 60.0);
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Updates);

void BM_LoadMainMenu(benchmark::State& state) {
  RegisterAllTypes();
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, DataDir("redline-bench-load"), 1});
  engine.Launch();
  for (auto _ : state) {
    SceneManager::LoadScene("MainMenu");
    engine.Step(1.0 / 60.0);  // the load completes at the end of this frame
  }
}
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
