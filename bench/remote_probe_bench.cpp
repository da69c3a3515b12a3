// Frames of the boot scene while the connectivity probe goes out as a real HEAD request
// (libcurl) to a loopback address that accepts the connection and never answers, paced at
// 60 frames a second of wall time until the probe's 1 s timeout has ended it; the same
// with the sandboxed probe as the baseline. Counters: the longest frame after the first
// (which starts every component of the scene), the first frame, and the frame in which the
// probe ended, and the heap allocations per frame while it waited and after. The runtime's work
// per frame must not grow while the probe waits.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include "analytics/my_firebase.h"
#include "apps/redline/game_statics.h"
#include "apps/redline/game_types.h"
#include "support/malloc_counter.h"
#include "platform/engine/find.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/remote_services.h"

namespace {
// A loopback port whose connections the kernel completes but nobody ever reads.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    listen(fd_, 8);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentListener() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

void ProbeFrames(benchmark::State& state, bool realNetwork) {
  RegisterAllTypes();
  SilentListener silent;
  auto dir = std::filesystem::temp_directory_path() / "redline-bench-probe";
  std::filesystem::remove_all(dir);
  RemoteServices::UseRealNetwork(realNetwork);
  for (auto _ : state) {
    ResetGameStatics();
    Engine engine(EngineConfig{REDLINE_ASSETS_DIR, dir.string(), 1});
    if (!realNetwork) RemoteServices::Web().knobs.reply = WebKnobs::Reply::Never;
    engine.Launch();
    MyFirebase* remote = FindObjectOfType<MyFirebase>();
    remote->probeUrl = silent.Url();
    remote->probeTimeout = 1.0f;
    double longest = 0, first = 0;
    int endedAt = -1;
    // Heap allocations per frame from frame 2 while the probe is still out, and in the
    // frames after it ended (the boot scene's own work, for comparison).
    uint64_t waitingAllocations = 0, afterAllocations = 0;
    int waitingFrames = 0, afterFrames = 0;
    constexpr double kFrame = 1.0 / 60.0;
    for (int f = 0; f < 90; ++f) {
      auto start = std::chrono::steady_clock::now();
      uint64_t allocationsBefore = MallocCounter::Allocations();
      engine.Step(kFrame);
      uint64_t made = MallocCounter::Allocations() - allocationsBefore;
      if (f >= 2 && remote->outcome == RemoteOutcome::None) waitingAllocations += made, ++waitingFrames;
      if (endedAt >= 0 && f > endedAt + 1) afterAllocations += made, ++afterFrames;
      double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      if (f == 0) first = took;
      else longest = std::max(longest, took);
      if (endedAt < 0 && remote->outcome != RemoteOutcome::None) endedAt = f;
      std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
    }
    state.counters["longest_frame_us"] = longest;
    state.counters["first_frame_us"] = first;
    state.counters["probe_ended_at_frame"] = endedAt;
    state.counters["allocs_per_frame_waiting"] = static_cast<double>(waitingAllocations) / std::max(1, waitingFrames);
    state.counters["allocs_per_frame_after"] = static_cast<double>(afterAllocations) / std::max(1, afterFrames);
  }
  RemoteServices::UseRealNetwork(false);
}

void BM_BootFramesDuringANeverAnsweringRealProbe(benchmark::State& state) { ProbeFrames(state, true); }
void BM_BootFramesDuringANeverAnsweringSandboxProbe(benchmark::State& state) { ProbeFrames(state, false); }
BENCHMARK(BM_BootFramesDuringANeverAnsweringRealProbe)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootFramesDuringANeverAnsweringSandboxProbe)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
