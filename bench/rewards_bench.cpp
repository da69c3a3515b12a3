// The 2D world's step with N colliders sweeping past a pointer, and a spin of each wheel
// from the tap to the paid prize with its allocations counted per frame at the C allocator.
//
// A spin's counters: frames (of the spin), allocating_frames (frames after the tap frame
// that allocated), allocs_after_tap (allocations in those frames), tap_allocs (the tap's own
// frame: the spin's timed sequences are made there).

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "apps/redline/game_statics.h"
#include "apps/redline/game_types.h"
#include "support/malloc_counter.h"
#include "platform/engine/button.h"
#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics2d.h"
#include "runtime/core/engine.h"
#include "runtime/physics2d/physics2d_world.h"

namespace {
std::string FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// An assets folder whose one scene holds the ad manager, the facade, the wallet and `panel`.
std::string PanelAssets(const std::string& panel) {
  namespace fs = std::filesystem;
  std::string dir = FreshDir("redline-bench-rewards-" + panel);
  fs::copy(fs::path(REDLINE_ASSETS_DIR) / "templates", fs::path(dir) / "templates");
  fs::copy(fs::path(REDLINE_ASSETS_DIR) / "sandbox", fs::path(dir) / "sandbox");
  fs::create_directories(fs::path(dir) / "scenes");
  std::ofstream(fs::path(dir) / "scenes/panel.json")
      << R"({"objects": [{"template": "ads_manager"}, {"template": "ads_facade"}, {"template": "wallet"}, {"template": ")" << panel
      << R"("}]})";
  std::ofstream(fs::path(dir) / "build.json") << R"({"scenes": [{"index": 0, "name": "Panel", "file": "scenes/panel.json"}]})";
  return dir;
}

GameObject* Find(const std::string& root, const char* path) {
  GameObject* r = GameObject::Find(root);
  Transform* t = r ? r->transform->Find(path) : nullptr;
  return t ? t->gameObject : nullptr;
}

void BM_Physics2DStep(benchmark::State& state) {
  RegisterAllTypes();
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, FreshDir("redline-bench-2d"), 1});
  const int n = static_cast<int>(state.range(0));
  GameObject* ring = GameObject::Create("Ring");
  ring->AddComponent<Rigidbody2D>();
  for (int i = 0; i < n; ++i) {
    GameObject* part = GameObject::Create("Part");
    part->transform->SetParent(ring->transform, false);
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    part->transform->SetLocalPosition(Vector3(4.0f * std::cos(a), 4.0f * std::sin(a), 0));
    part->AddComponent<BoxCollider2D>()->SetTrigger(i % 2 == 0);
  }
  GameObject* pointer = GameObject::Create("Pointer");
  pointer->transform->SetPosition(Vector3(0, 4, 0));
  pointer->AddComponent<Rigidbody2D>();
  pointer->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  Physics2DWorld& world = engine.Physics2D();
  float angle = 0;
  for (int i = 0; i < 100; ++i) {  // every pair met once: Box2D's pools are warm
    ring->transform->SetLocalRotation(Quaternion::Euler(0, 0, angle += 7.0f));
    world.Step(0.02f);
    world.DeliverContacts();
  }
  uint64_t before = MallocCounter::Allocations();
  for (auto _ : state) {
    ring->transform->SetLocalRotation(Quaternion::Euler(0, 0, angle += 7.0f));
    world.Step(0.02f);
    world.DeliverContacts();
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(MallocCounter::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Physics2DStep)->Arg(16)->Arg(64)->Arg(256);

// One spin: open the panel, let it settle, tap, run until `paid` says the prize is paid.
// With `warm`, a first spin is made and its prize closed before the measured one.
template <class Paid>
void SpinOnce(benchmark::State& state, const std::string& panel, const std::string& root, const char* button, Paid paid,
              const char* close) {
  RegisterAllTypes();
  double frames = 0, allocatingFrames = 0, allocsAfterTap = 0, tapAllocs = 0;
  for (auto _ : state) {
    ResetGameStatics();
    Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local));
    Engine engine(EngineConfig{PanelAssets(panel), FreshDir("redline-bench-spin-" + panel), 3});
    engine.Launch();
    engine.Run(3.0);  // the panel is open and every start-up step has run
    if (state.range(0)) {
      Find(root, button)->GetComponent<Button>()->Click();
      for (int f = 0; f < 60 * 20 && !paid(); ++f) engine.Step(1.0 / 60.0);
      engine.Run(2.0);
      Find(root, close)->GetComponent<Button>()->Click();
      engine.Run(2.0);
    }
    uint64_t before = MallocCounter::Allocations();
    Find(root, button)->GetComponent<Button>()->Click();
    engine.Step(1.0 / 60.0);
    tapAllocs += static_cast<double>(MallocCounter::Allocations() - before);
    for (int f = 0; f < 60 * 20 && !paid(); ++f) {
      uint64_t at = MallocCounter::Allocations();
      engine.Step(1.0 / 60.0);
      uint64_t made = MallocCounter::Allocations() - at;
      frames += 1;
      if (made) {
        if (std::getenv("REDLINE_BENCH_FRAMES")) fprintf(stderr, "%s frame %d: %llu\n", panel.c_str(), f, static_cast<unsigned long long>(made));
        allocatingFrames += 1;
        allocsAfterTap += static_cast<double>(made);
      }
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / runs;
  state.counters["allocating_frames"] = allocatingFrames / runs;
  state.counters["allocs_after_tap"] = allocsAfterTap / runs;
  state.counters["tap_allocs"] = tapAllocs / runs;
  ResetGameStatics();
}

void BM_SpinWheelTapToPrize(benchmark::State& state) {
  SpinOnce(state, "spin_wheel", "SpinWheel", "SpinButton", [] {
    GameObject* panel = Find("SpinWheel", "RewardPanel");
    return panel && panel->activeSelf();
  }, "RewardPanel/Collect");
}
// Arg 0: the first spin after the panel opened; 1: a second spin of the same panel.
BENCHMARK(BM_SpinWheelTapToPrize)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FortuneWheelTapToPrize(benchmark::State& state) {
  SpinOnce(state, "fortune_wheel", "FortuneWheel", "SpinButton", [] {
    GameObject* panel = Find("FortuneWheel", "RewardPanel");
    return panel && panel->activeSelf();
  }, "RewardPanel/Close");
}
BENCHMARK(BM_FortuneWheelTapToPrize)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
