// One frame of 1,000 active components with an Update, loading the menu scene, and loading
// generated scenes of N objects (items per second should not fall as N grows).

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "apps/redline/game_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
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

// An inert component with a reference, so that generated scenes exercise reference lookup.
struct BenchLink : Component {
  Ref<GameObject> target;
  static void describe(TypeBuilder<BenchLink>& t) { t.field("target", &BenchLink::target); }
};

// An assets folder whose only scene holds `n` objects: under one parent ("wide") or as
// roots each naming the one before it ("linked").
std::string GeneratedAssets(const std::string& shape, int n) {
  auto dir = std::filesystem::temp_directory_path() / ("redline-bench-assets-" + shape);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes");
  std::string objects;
  for (int i = 0; i < n; ++i) {
    std::string name = "\"O" + std::to_string(i) + "\"";
    std::string link = i == 0 ? "null" : "\"O" + std::to_string(i - 1) + "\"";
    if (i) objects += ",";
    objects += shape == "wide" ? "{\"name\": " + name + ", \"components\": [{\"type\": \"Image\"}]}"
                               : "{\"name\": " + name + ", \"components\": [{\"type\": \"BenchLink\", \"target\": " + link + "}]}";
  }
  std::string scene = shape == "wide" ? "{\"objects\": [{\"name\": \"Root\", \"children\": [" + objects + "]}]}"
                                      : "{\"objects\": [" + objects + "]}";
  std::ofstream(dir / "scenes/generated.json") << scene;
  std::ofstream(dir / "build.json") << R"({"scenes": [{"index": 0, "name": "Generated", "file": "scenes/generated.json"}]})";
  return dir.string();
}

void LoadGenerated(benchmark::State& state, const std::string& shape) {
  RegisterAllTypes();
  TypeRegistry::Register<BenchLink>("BenchLink");
  const int n = static_cast<int>(state.range(0));
  Engine engine(EngineConfig{GeneratedAssets(shape, n), DataDir("redline-bench-generated"), 1});
  engine.Launch();
  for (auto _ : state) {
    SceneManager::LoadScene(0);
    engine.Step(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_LoadWideScene(benchmark::State& state) { LoadGenerated(state, "wide"); }
BENCHMARK(BM_LoadWideScene)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_LoadLinkedScene(benchmark::State& state) { LoadGenerated(state, "linked"); }
BENCHMARK(BM_LoadLinkedScene)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
