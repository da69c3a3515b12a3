// A 100 s drive through the open world with its traffic, played headless by the open-world
// pilot: the cost against stepping the same Bullet world alone for the same number of
// steps, the speed-up over real time, and the heap allocations per frame in steady driving
// (counted at the C allocator, so Bullet's and SQLite's own allocations are seen as well as
// operator new).
//
// The drive is kept to driving through one unchanging world, which the replay needs: the
// tank is made large and the health switched off, so that no refill panel opens; the first
// mode offer is put off past the end of the drive; the pilot places no ramps and enters no
// cars, and the triggers that add objects to the world (parked cars shown near the player,
// path barriers, mission zones that open an offer) are switched off, as are the speed
// cameras, whose capture panel stops the drive in slow motion behind an ad. The traffic,
// the streets, the buildings and the water stay. Frames in which an ad network answered
// are counted apart, as that work belongs to the ad service.
//
// The headline figure, as in the highway bench: the drive records, after every step, where
// each object of its physics world is; then a world of Bullet alone, set up as Bullet's own
// examples set one up (bench/support/plain_bullet_world.h), with the same bodies, is stepped
// through the recording: every step, each kinematic and static object is put where the
// drive had it and each dynamic body where it was going into the step. A second, weaker
// figure replays the recording in the engine's own Bullet world.
//
// The drive and its replay are repeated five times and the medians printed.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>
#include "apps/redline/game_types.h"
#include "apps/redline/open_world_pilot.h"
#include "driving/car_on_off_trigger.h"
#include "driving/check_speed.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/traffic_kit.h"
#include "platform/engine/find.h"
#include "platform/vehicle_kit.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/sandboxes.h"
#include "support/drive_summary.h"
#include "support/recorded_drive.h"
#include "world/active_path_blocker.h"
#include "world/mission_particle_env.h"

[[gnu::noinline]] void DriveFrame(OpenWorldPilot& pilot) {
  if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance()) pilot.Drive(*game);
}

namespace {
struct RunFigures : DriveFigures {
  size_t trafficCars = 0;
};

RunFigures RunOnce() {
  RunFigures out;
  auto data = std::filesystem::temp_directory_path() / "redline-bench-open-world";
  std::filesystem::remove_all(data);
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, data.string(), 42});
  engine.Launch();
  PlayerPrefs::SetInt("SelectedModeIndex", 4);
  PlayerPrefs::SetInt("SelectedPlayerCarIndex", 0);
  PlayerPrefs::SetInt("CallTimeInt", 100000);
  PlayerPrefs::SetInt("DisableFuelAndHealth", 1);
  SceneManager::LoadScene(5);
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);  // the load, the spawn, control handed over
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  VehicleController* controller = game ? game->playerCarController.Get() : nullptr;
  if (!controller) return out;
  controller->fuelTankCapacity = controller->fuelTank = 1e6f;
  if (auto* traffic = FindObjectOfType<OpenWorldTraffic>()) out.trafficCars = traffic->Cars().size();
  for (auto* c : FindObjectsOfType<CarOnOffTrigger>()) c->SetEnabled(false);
  for (auto* c : FindObjectsOfType<ActivePathBlocker>()) c->SetEnabled(false);
  for (auto* c : FindObjectsOfType<MissionParticleEnv>()) c->SetEnabled(false);
  for (auto* c : FindObjectsOfType<CheckSpeed>()) c->SetEnabled(false);
  OpenWorldPilot pilot(42);
  pilot.worldActions = false;

  static_cast<DriveFigures&>(out) = RecordAndReplay(engine, *controller, 100.0, [&pilot] { DriveFrame(pilot); });
  return out;
}

}  // namespace

int main() {
  constexpr int kRepetitions = 5;
  RegisterAllTypes();
  std::vector<RunFigures> runs;
  for (int i = 0; i < kRepetitions; ++i) {
    runs.push_back(RunOnce());
    if (!runs.back().replayed) {
      std::fprintf(stderr, "open_world_bench: no driven car, or the world's objects changed during the drive; no replay\n");
      return 1;
    }
  }
  DriveSummary summary(std::vector<DriveFigures>(runs.begin(), runs.end()));
  std::printf("open-world drive with %zu traffic cars: 100 s simulated in %.3f s (%.0fx real time), %llu physics steps\n",
              runs[summary.WorstIndex()].trafficCars, summary.RunSeconds(), 100.0 / summary.RunSeconds(),
              static_cast<unsigned long long>(summary.Worst().steps));
  summary.PrintWorlds("drive");
  summary.PrintAllocations();
  return 0;
}
