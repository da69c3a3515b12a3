// The highway traffic's cost per frame as the number of cars grows: a road, a camera that
// drives at 120 km/h (faster than any traffic car, so cars keep falling behind it and are
// recycled ahead) and N traffic cars, stepped headless at 60 frames a second. The cost is
// the whole frame (traffic, their kinematic bodies in the physics world, the road), so the
// table shows what N cars cost the game.
//
// Each count is measured over 20 s of simulated driving after 5 s of warm-up, five times,
// the counts taking turns so that a change in the machine's load falls on all of them alike;
// the time is the thread's CPU time (time spent waiting for a core on a busy machine is not
// the traffic's), and the median is printed with the heap allocations per frame (counted at
// the C allocator) and the cost against 100 cars.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <time.h>
#include <unistd.h>
#include "apps/redline/game_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "runtime/core/engine.h"
#include "support/malloc_counter.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kCameraSpeed = 120.0f / 3.6f;  // m/s

// This run's own folder under the temporary directory, removed when the run ends: two runs
// at once must not share a data directory, which the second would find locked.
const fs::path& RunFolder() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("redline-bench-traffic-" + std::to_string(getpid()));
    ~Folder() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// An assets folder with the repository's driving assets and one scene: the endless road, a
// camera and N traffic cars.
std::string TrafficAssets(int cars) {
  const fs::path from = REDLINE_ASSETS_DIR;
  fs::path dir = RunFolder() / "assets";
  fs::remove_all(dir);
  fs::create_directories(dir / "templates");
  fs::create_directories(dir / "scenes");
  for (const char* file : {"cars.json", "highway_settings.json"}) fs::copy_file(from / file, dir / file);
  for (const auto& entry : fs::directory_iterator(from / "templates")) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("traffic_") || name == "road_segment.json" || name == "explosion.json")
      fs::copy_file(entry.path(), dir / "templates" / name);
  }
  std::ofstream(dir / "scenes/traffic.json")
      << R"({"objects": [{"name": "Road", "components": [{"type": "RoadPooling", "segmentCount": 8}]},)"
      << R"({"name": "Chase", "tag": "MainCamera", "components": [{"type": "Camera"}]},)"
      << R"({"name": "Traffic", "components": [{"type": "HighwayTraffic", "trafficCount": )" << cars << "}]}]}";
  std::ofstream(dir / "build.json") << R"({"scenes": [{"index": 0, "name": "Traffic", "file": "scenes/traffic.json"}]})";
  return dir.string();
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
  double microsPerFrame = 0;
  double allocationsPerFrame = 0;
};

Figures RunOnce(int cars) {
  fs::path data = RunFolder() / "data";
  fs::remove_all(data);
  Engine engine(EngineConfig{TrafficAssets(cars), data.string(), 42});
  engine.Launch();
  Transform* camera = GameObject::Find("Chase")->transform;
  Vector3 at{0, 3, 0};
  auto frame = [&] {
    at.z += kCameraSpeed * static_cast<float>(kFrame);
    camera->SetPosition(at);
    engine.Step(kFrame);
  };
  for (int f = 0; f < 300; ++f) frame();
  const int frames = 1200;
  uint64_t allocations = MallocCounter::Allocations();
  const double start = ThreadSeconds();
  for (int f = 0; f < frames; ++f) frame();
  const double seconds = ThreadSeconds() - start;
  return {seconds * 1e6 / frames, static_cast<double>(MallocCounter::Allocations() - allocations) / frames};
}

Figures Median(std::vector<Figures> runs) {
  std::sort(runs.begin(), runs.end(), [](const Figures& a, const Figures& b) { return a.microsPerFrame < b.microsPerFrame; });
  return runs[runs.size() / 2];
}

// Per count, the median of `repetitions` runs, the counts measured in turn.
std::vector<Figures> Measure(const std::vector<int>& counts, int repetitions) {
  std::vector<std::vector<Figures>> runs(counts.size());
  for (int i = 0; i < repetitions; ++i)
    for (size_t c = 0; c < counts.size(); ++c) runs[c].push_back(RunOnce(counts[c]));
  std::vector<Figures> medians;
  for (auto& r : runs) medians.push_back(Median(r));
  return medians;
}
}  // namespace

// With a count as argument, only that count is measured (for a profiler).
int main(int argc, char** argv) {
  RegisterAllTypes();
  if (argc > 1) {
    Figures one = Measure({std::atoi(argv[1])}, 5)[0];
    std::printf("%s cars: %.1f us per frame, %.3f allocations per frame\n", argv[1], one.microsPerFrame, one.allocationsPerFrame);
    return 0;
  }
  std::printf("%6s  %14s  %12s  %10s  %18s\n", "cars", "us per frame", "us per car", "vs 100", "allocs per frame");
  const std::vector<int> counts{10, 30, 100, 300, 1000};
  const std::vector<Figures> table = Measure(counts, 5);
  const double hundred = table[2].microsPerFrame;
  for (size_t i = 0; i < table.size(); ++i)
    std::printf("%6d  %14.1f  %12.3f  %9.2fx  %18.3f\n", counts[i], table[i].microsPerFrame,
                table[i].microsPerFrame / counts[i], table[i].microsPerFrame / hundred, table[i].allocationsPerFrame);
  std::printf("1000 cars cost %.2fx 100 cars (bar 12x)\n", table[4].microsPerFrame / hundred);
  return 0;
}
