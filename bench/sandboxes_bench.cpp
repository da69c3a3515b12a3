// The sandboxes' own share of start-up and shut-down: wall-clock time and heap allocations of
// one Sandboxes::Reset (what creating the engine pays for the ad networks, analytics and
// attribution services and their record windows) and of one Sandboxes::Shutdown.
//
// Each figure comes from a fresh process of this program, with the allocator's free memory
// handed back to the system before the Reset, so that the memory it readies is fresh as at a
// launch of the game; the medians of several runs are printed.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "apps/redline/game_types.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/sandboxes.h"
#include "support/malloc_counter.h"

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int Child() {
  RegisterAllTypes();
  const std::filesystem::path memory = "/dev/shm";
  auto data = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
              "redline-bench-sandboxes";
  std::filesystem::remove_all(data);
  EngineConfig config{REDLINE_ASSETS_DIR, data.string(), 1};
  Engine engine(config);
  Sandboxes::Shutdown();
  malloc_trim(0);
  uint64_t allocations = MallocCounter::Allocations();
  auto start = Clock::now();
  Sandboxes::Reset(config);
  double reset = Since(start);
  uint64_t resetAllocations = MallocCounter::Allocations() - allocations;
  start = Clock::now();
  Sandboxes::Shutdown();
  double shutdown = Since(start);
  std::printf("%.9f %llu %.9f\n", reset, static_cast<unsigned long long>(resetAllocations), shutdown);
  Sandboxes::Reset(config);  // the engine's end expects its sandboxes
  return 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return Child();
  constexpr int kRepetitions = 15;
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --one";
  std::vector<double> reset, allocations, shutdown;
  for (int i = 0; i < kRepetitions; ++i) {
    FILE* child = popen(command.c_str(), "r");
    double r = 0, a = 0, s = 0;
    bool read = child != nullptr && std::fscanf(child, "%lf %lf %lf", &r, &a, &s) == 3;
    if (child == nullptr || pclose(child) != 0 || !read) {
      std::fprintf(stderr, "sandboxes_bench: a run in a child process failed\n");
      return 1;
    }
    reset.push_back(r * 1e3);
    allocations.push_back(a);
    shutdown.push_back(s * 1e3);
  }
  std::printf("Sandboxes::Reset     %.3f ms, %.0f heap allocations (median of %d fresh processes)\n", Median(reset),
              Median(allocations), kRepetitions);
  std::printf("Sandboxes::Shutdown  %.3f ms\n", Median(shutdown));
  return 0;
}
