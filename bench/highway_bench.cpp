// A 100 s time-attack highway run with 30 traffic cars, played headless by the autopilot:
// the cost against the same world built directly on Bullet, the speed-up over real time,
// and the heap allocations per frame in steady driving (counted at the C allocator, so
// Bullet's and SQLite's own allocations are seen as well as operator new).
//
// Frames in which an ad network answered (a banner refresh: the sandboxed network records
// it, the game logs the impression to analytics and to SolarEngine) are counted apart: that
// work belongs to the ad service, not to driving.
//
// The headline figure: the run records, after every step, where each object of its physics
// world is; then a world of Bullet alone, set up as Bullet's own examples set one up
// (plain boxes, static objects static and asleep, kinematic traffic moved through motion
// states, the default vehicle ray caster, the same fixed step), with the same bodies, is
// stepped through the recording (bench/support/plain_bullet_world.h). It does the run's
// physics with none of the engine or the game around it.
//
// A second, weaker figure replays the recording in the engine's own Bullet world after the
// run, which carries every choice the engine made in setting that world up.
//
// The run and its replays are repeated five times and the medians printed, so that a
// moment of load on a shared machine does not decide the figures.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>
#include "apps/redline/autopilot.h"
#include "support/drive_summary.h"
#include "support/recorded_drive.h"
#include "apps/redline/game_types.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/vehicle_kit.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/sandboxes.h"

// The pilot's half of a frame, kept out of line so that a profiler sees it apart from the
// bench's own bookkeeping (the engine's half is StepFrame, in support/recorded_drive.cpp).
[[gnu::noinline]] void DriveFrame(Autopilot& pilot) {
  if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance()) pilot.Drive(*game);
}

namespace {
using RunFigures = DriveFigures;

// One run from a fresh data folder, then its replays in a plain Bullet world and in the
// engine's own.
RunFigures RunOnce() {
  RunFigures out;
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
  KT_PlayerHandler* driven = KT_GamePlayHandler::Instance() ? KT_GamePlayHandler::Instance()->DrivenHandler() : nullptr;
  VehicleController* controller = driven ? driven->carController.Get() : nullptr;
  if (!controller) return out;
  driven->currenthealth = 1e9f;
  Autopilot pilot(42);
  return RecordAndReplay(engine, *controller, 100.0, [&pilot] { DriveFrame(pilot); });
}

}  // namespace

// Each repetition plays the same seeded run and replays it; the figures printed are the
// medians over the repetitions, so that a moment of load on the machine does not decide them.
int main() {
  constexpr int kRepetitions = 5;
  RegisterAllTypes();
  std::vector<RunFigures> runs;
  for (int i = 0; i < kRepetitions; ++i) {
    runs.push_back(RunOnce());
    if (!runs.back().replayed) {
      std::fprintf(stderr, "highway_bench: no driven car, or the world's objects changed during the run; no replay\n");
      return 1;
    }
  }
  DriveSummary summary(runs);
  std::printf("time-attack run: 100 s simulated in %.3f s (%.0fx real time), %llu physics steps\n", summary.RunSeconds(),
              100.0 / summary.RunSeconds(), static_cast<unsigned long long>(summary.Worst().steps));
  summary.PrintWorlds("run");
  std::printf("Bullet's own steps inside the run: %.3f s; run / those = %.2f\n", summary.NativeSeconds(),
              summary.RunSeconds() / summary.NativeSeconds());
  summary.PrintAllocations();
  return 0;
}
