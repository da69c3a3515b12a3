// The menu scene at idle: heap allocations per frame, counted at the C allocator, once the
// first-run flow has been tapped through, on the main menu and in the garage (showroom car
// on display, both orbit cameras' input read every frame, the quality buttons watching the
// level). Banner refreshes are switched off there; BM_MenuBannerRefresh leaves them on (every
// 30 s) and counts the frames in which an ad network answered or an analytics event was
// recorded apart from the others.

#include <benchmark/benchmark.h>
#include <filesystem>
#include "apps/redline/game_types.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/sandboxes.h"
#include "support/malloc_counter.h"
#include "support/service_records.h"

namespace {
void Tap(const char* path) {
  if (GameObject* go = GameObject::Find(path))
    if (Button* b = go->GetComponent<Button>()) b->Click();
}

void Idle(benchmark::State& state, bool garage, bool refresh = false) {
  RegisterAllTypes();
  auto dir = std::filesystem::temp_directory_path() / "redline-bench-menu";
  std::filesystem::remove_all(dir);
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, dir.string(), 1});
  if (!refresh)
    for (const char* network : {"max", "admob"})
      for (const char* format : {"banner", "mrec"}) Sandboxes::Knobs().Apply(network, format, "refresh=0");
  engine.Launch();
  engine.Run(15.0);  // the title loading screen, then the menu
  if (GameObject* field = GameObject::Find("Menu/ProfileEntry/NameField")) field->GetComponent<InputField>()->EndEdit("Bench");
  for (const char* path : {"Menu/ProfileEntry/Save", "DailyBonus/Calendar/Slot0/Claim", "DailyBonus/Popup/Close", "DailyBonus/Calendar/Close",
                           "SpinWheel/Back"}) {
    Tap(path);
    engine.Step(1.0 / 60.0);
  }
  if (garage) Tap("Menu/Main/Play");
  engine.Run(5.0);  // panels shown, tweens and counts settled
  if (!GameObject::Find(garage ? "Menu/Garage" : "Menu/Main")) {
    state.SkipWithError("the menu did not reach the panel measured");
    return;
  }
  const uint64_t before = MallocCounter::Allocations();
  int64_t frames = 0, serviceFrames = 0;
  uint64_t serviceAllocations = 0;
  for (auto _ : state) {
    const uint64_t frameBefore = MallocCounter::Allocations();
    const size_t records = ServiceRecords();
    engine.Step(1.0 / 60.0);
    ++frames;
    if (ServiceRecords() != records) {
      ++serviceFrames;
      serviceAllocations += MallocCounter::Allocations() - frameBefore;
    }
  }
  state.counters["allocations_per_frame"] =
      frames ? static_cast<double>(MallocCounter::Allocations() - before) / static_cast<double>(frames) : 0.0;
  if (refresh) {
    state.counters["service_frames"] = static_cast<double>(serviceFrames);
    state.counters["service_frame_allocations"] = static_cast<double>(serviceAllocations);
  }
}

void BM_MenuIdle(benchmark::State& state) { Idle(state, false); }
void BM_GarageIdle(benchmark::State& state) { Idle(state, true); }
BENCHMARK(BM_MenuIdle)->Unit(benchmark::kMicrosecond);
// 60 s of the idle menu with the banners refreshing: two refreshes of each view.
void BM_MenuBannerRefresh(benchmark::State& state) { Idle(state, false, true); }
BENCHMARK(BM_GarageIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuBannerRefresh)->Unit(benchmark::kMicrosecond)->Iterations(3600);
}  // namespace
BENCHMARK_MAIN();
