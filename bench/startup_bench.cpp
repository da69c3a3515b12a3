// A fresh install's start-up: wall-clock time and heap allocations from creating the engine
// on an empty data folder to the end of the first frame of the menu scene, played headless
// at 60 frames a simulated second. The parts are shown apart: creating the engine (the
// store, the build list, the physics world), the boot scene up to the menu, the menu's
// first frame.
//
// The data folder lives in memory (/dev/shm) where there is one, so that the figure is the
// program's and not the disk's flush time. Each start is repeated and the medians printed,
// so that a moment of load on a shared machine does not decide the figures.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "apps/redline/game_types.h"
#include "platform/engine/scene_manager.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"
#include "support/malloc_counter.h"

namespace {
using Clock = std::chrono::steady_clock;

struct StartFigures {
  double create = 0, boot = 0, menuFrame = 0, physics = 0;
  long frames = 0;
  uint64_t allocations = 0;
  double Total() const { return create + boot + menuFrame; }
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One start from an empty data folder; false when the menu never came.
bool StartOnce(StartFigures& out) {
  constexpr double kFrame = 1.0 / 60.0;
  constexpr long kMaxFrames = 60 * 60;
  const std::filesystem::path memory = "/dev/shm";
  auto data = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
              "redline-bench-startup";
  std::filesystem::remove_all(data);
  uint64_t allocations = MallocCounter::Allocations();
  auto start = Clock::now();
  Engine engine(EngineConfig{REDLINE_ASSETS_DIR, data.string(), 1, true, true});
  out.create = Since(start);
  auto boot = Clock::now();
  engine.Launch();
  while (SceneManager::GetActiveScene().name != "MainMenu" && out.frames < kMaxFrames) {
    engine.Step(kFrame);
    ++out.frames;
  }
  out.boot = Since(boot);
  auto menu = Clock::now();
  engine.Step(kFrame);
  out.menuFrame = Since(menu);
  out.allocations = MallocCounter::Allocations() - allocations;
  return out.frames < kMaxFrames;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs `mode` of this program in a fresh process and reads the numbers it prints.
bool RunChild(const std::string& mode, std::vector<double>& numbers) {
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " + mode;
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return false;
  numbers.clear();
  double x;
  while (std::fscanf(child, "%lf", &x) == 1) numbers.push_back(x);
  return pclose(child) == 0;
}

// The modes a child process runs: one start, or one physics world made as the engine makes
// it, each printing its figures on one line.
int Child(std::string_view mode) {
  if (mode == "--world") {
    auto start = Clock::now();
    PhysicsWorld physics;
    std::printf("%.9f\n", Since(start));
    return 0;
  }
  RegisterAllTypes();
  StartFigures s;
  if (!StartOnce(s)) {
    std::fprintf(stderr, "startup_bench: the menu scene never became active\n");
    return 1;
  }
  std::printf("%.9f %.9f %.9f %ld %llu\n", s.create, s.boot, s.menuFrame, s.frames,
              static_cast<unsigned long long>(s.allocations));
  return 0;
}
}  // namespace

// Every start runs in a fresh process of this program: a start in a process that already
// started once finds the allocator's memory mapped and warm, which a launch of the game
// never does.
int main(int argc, char** argv) {
  if (argc > 1) return Child(argv[1]);
  constexpr int kRepetitions = 15;
  std::vector<StartFigures> starts(kRepetitions);
  std::vector<double> n, world;
  for (StartFigures& s : starts) {
    if (!RunChild("--one", n) || n.size() != 5 || !RunChild("--world", world) || world.size() != 1) {
      std::fprintf(stderr, "startup_bench: a start in a child process failed\n");
      return 1;
    }
    s.create = n[0], s.boot = n[1], s.menuFrame = n[2];
    s.frames = static_cast<long>(n[3]);
    s.allocations = static_cast<uint64_t>(n[4]);
    s.physics = world[0];
  }
  auto median = [&](double StartFigures::* part) {
    std::vector<double> v;
    for (const StartFigures& s : starts) v.push_back(s.*part);
    return Median(v) * 1e3;
  };
  std::vector<double> totals;
  for (const StartFigures& s : starts) totals.push_back(s.Total());
  auto [low, high] = std::minmax_element(totals.begin(), totals.end());
  std::printf("fresh install to the end of the first menu frame: %.2f ms (%.2f to %.2f over %d starts)\n",
              Median(totals) * 1e3, *low * 1e3, *high * 1e3, kRepetitions);
  std::printf("  creating the engine  %.2f ms (a physics world alone: %.2f ms)\n", median(&StartFigures::create),
              median(&StartFigures::physics));
  std::printf("  boot scene           %.2f ms over %ld frames\n", median(&StartFigures::boot), starts.front().frames);
  std::printf("  first menu frame     %.2f ms\n", median(&StartFigures::menuFrame));
  std::printf("heap allocations: %llu\n", static_cast<unsigned long long>(starts.back().allocations));
  return 0;
}
