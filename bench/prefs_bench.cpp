// Stored-settings costs as the main thread sees them: a committed SetInt (back to back, and
// paced), a GetInt from the in-memory copy, and a SetInt followed by Save (a flush to stable
// storage). The store lives in a fresh directory under the system temp directory, so set
// TMPDIR to measure another disk.
//
// Counters: median_us and max_us are per-call wall times of the measured call alone;
// wal_kib is the log's size at the end, which shows whether the log could restart;
// wal_peak_mib is the largest the log grew during the stream.
//
// The one-core figure: `taskset -c 0 build/default/prefs_bench --benchmark_filter=Stream`
// puts the background checkpoints on the writer's core.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <utility>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/storage/sqlite_prefs_store.h"

namespace fs = std::filesystem;

namespace {

// Enough keys that lookups walk a real tree and writes land on several pages.
constexpr int kKeys = 200;

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "redline-prefs-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  return pattern;
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("KT_Setting_" + std::to_string(i));
  return keys;
}

// Both logs: prefs.db's, and the side file's, which takes the writes while prefs.db's restarts.
double WalKib(const fs::path& dir) {
  double kib = 0.0;
  for (const char* log : {"prefs.db-wal", "prefs-side.db-wal"}) {
    std::error_code ec;
    auto size = fs::file_size(dir / log, ec);
    if (!ec) kib += static_cast<double>(size) / 1024.0;
  }
  return kib;
}

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  auto middle = micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2);
  std::nth_element(micros.begin(), middle, micros.end());
  state.counters["median_us"] = *middle;
  state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}

using Clock = std::chrono::steady_clock;

// Runs `call(i)` once per iteration, timing each call on its own, then `after(duration)`
// outside the timed span.
template <typename Call, typename After>
void TimeEachCall(benchmark::State& state, const fs::path& dir, Call call, After after) {
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int i = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    call(i++);
    std::chrono::duration<double, std::micro> took = Clock::now() - start;
    micros.push_back(took.count());
    after(took);
  }
  ReportLatencies(state, micros);
  state.counters["wal_kib"] = WalKib(dir);
}

void Nothing(std::chrono::duration<double, std::micro>) {}

void BM_SetInt(benchmark::State& state) {
  fs::path dir = MakeTempDir();
  {
    SqlitePrefsStore store(dir);
    std::vector<std::string> keys = Keys();
    // Values change every call, so every call commits.
    TimeEachCall(state, dir, [&](int i) { store.SetInt(keys[static_cast<size_t>(i % kKeys)], i); }, Nothing);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SetInt)->UseRealTime();

// The same write at one per millisecond: the pauses between writes let the checkpoints catch
// up and the log restart, which the back-to-back stream above never allows.
void BM_SetIntPaced(benchmark::State& state) {
  constexpr std::chrono::microseconds kPeriod{1000};
  fs::path dir = MakeTempDir();
  {
    SqlitePrefsStore store(dir);
    std::vector<std::string> keys = Keys();
    TimeEachCall(
        state, dir, [&](int i) { store.SetInt(keys[static_cast<size_t>(i % kKeys)], i); },
        [&](std::chrono::duration<double, std::micro> took) {
          state.SetIterationTime(took.count() / 1e6);
          // Busy, as the main thread is between writes; sleeping would cool the caches.
          auto resume = Clock::now() + (kPeriod - took);
          while (Clock::now() < resume) {
          }
        });
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SetIntPaced)->UseManualTime()->Iterations(2000);

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// What one call cost the caller, split so that a loaded machine does not hide the store's
// own figure: `wall` is the call's wall time; `own` leaves out the time this thread waited
// for a CPU that another process held, and the time the hypervisor ran something else on
// this virtual CPU (steal: the thread neither ran, nor queued, nor slept). Time the store's
// own checkpoint threads held the CPU stays in `own` (they are the only other threads here),
// which is what counts when they share the writer's core. A call that slept (a lock, a flush,
// a page under I/O) keeps its whole wall time less the queueing, steal included, since a
// sleep and steal cannot be told apart.
class CallClock {
 public:
  CallClock() : schedstat(fopen("/proc/thread-self/schedstat", "r")) {}
  ~CallClock() {
    if (schedstat) fclose(schedstat);
  }
  CallClock(const CallClock&) = delete;
  CallClock& operator=(const CallClock&) = delete;

  void Start() {
    wallStart = Clock::now();
    start = Read();
  }
  struct Times {
    double wall;        // microseconds
    double own;         // wall less the waits for other processes and the steal
    double checkpoint;  // of the waits, what the store's threads used
    double stolen;      // wall this thread neither ran, nor queued, nor slept
  };
  Times Stop() {
    double wall = std::chrono::duration<double, std::micro>(Clock::now() - wallStart).count();
    Sample end = Read();
    double ran = static_cast<double>(end.ranNs - start.ranNs) / 1e3;
    double waited = static_cast<double>(end.waitNs - start.waitNs) / 1e3;
    double others = static_cast<double>(end.othersNs - start.othersNs) / 1e3;
    double checkpoint = std::clamp(std::min(waited, others), 0.0, wall);
    if (end.sleeps != start.sleeps) return {wall, wall - waited + checkpoint, checkpoint, 0.0};
    return {wall, std::min(wall, ran + checkpoint), checkpoint,
            std::max(0.0, wall - ran - waited)};
  }

 private:
  struct Sample {
    long long ranNs = 0;   // on a CPU
    long long waitNs = 0;  // runnable but not running
    long long othersNs = 0;
    long sleeps = 0;
  };
  Sample Read() {
    Sample sample;
    if (schedstat) {
      rewind(schedstat);
      fflush(schedstat);
      // The second field; the first, time on a CPU, is brought up to date only by a switch.
      if (fscanf(schedstat, "%*s %lld", &sample.waitNs) != 1) sample.waitNs = 0;
    }
    sample.ranNs = CpuNs(CLOCK_THREAD_CPUTIME_ID);
    sample.othersNs = CpuNs(CLOCK_PROCESS_CPUTIME_ID) - CpuNs(CLOCK_THREAD_CPUTIME_ID);
    sample.sleeps = VoluntarySwitches();
    return sample;
  }
  static long long CpuNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  }
  FILE* schedstat;
  Clock::time_point wallStart;
  Sample start;
};

// 200,000 back-to-back writes, the longest burst the bar is set for: the log must restart
// although the writer never pauses, and no single write may wait for a checkpoint.
// max_own_us is the worst write with waits for other processes and steal left out (see
// CallClock), max_us the worst wall time; stolen_ms adds up the steal the writes saw;
// max_ckpt_us the most CPU the store's checkpoint threads took from one write (on one core);
// over_1ms counts writes whose own time passed a millisecond; sleeps counts the times the
// writing thread went off the CPU of its own accord (a lock, a flush, a page under I/O), the
// waits a loaded machine cannot explain.
void BM_SetIntStream(benchmark::State& state) {
  constexpr int kWrites = 200000;
  constexpr int kSampleEvery = 256;  // writes between two looks at the log's size
  for (auto _ : state) {
    fs::path dir = MakeTempDir();
    std::vector<double> micros;
    micros.reserve(kWrites);
    double walPeakKib = 0.0, maxOwn = 0.0, maxCheckpoint = 0.0, stolen = 0.0;
    int over1ms = 0;
    CallClock clock;
    {
      SqlitePrefsStore store(dir);
      std::vector<std::string> keys = Keys();
      long sleepsBefore = VoluntarySwitches();
      for (int i = 0; i < kWrites; ++i) {
        clock.Start();
        store.SetInt(keys[static_cast<size_t>(i % kKeys)], i);
        CallClock::Times took = clock.Stop();
        micros.push_back(took.wall);
        maxOwn = std::max(maxOwn, took.own);
        maxCheckpoint = std::max(maxCheckpoint, took.checkpoint);
        stolen += took.stolen;
        if (took.own > 1000.0) ++over1ms;
        if (i % kSampleEvery == 0) walPeakKib = std::max(walPeakKib, WalKib(dir));
      }
      walPeakKib = std::max(walPeakKib, WalKib(dir));
      state.counters["sleeps"] = static_cast<double>(VoluntarySwitches() - sleepsBefore);
    }
    ReportLatencies(state, micros);
    state.counters["max_own_us"] = maxOwn;
    state.counters["max_ckpt_us"] = maxCheckpoint;
    state.counters["over_1ms"] = over1ms;
    state.counters["stolen_ms"] = stolen / 1e3;
    state.counters["wal_peak_mib"] = walPeakKib / 1024.0;
    fs::remove_all(dir);
  }
}
BENCHMARK(BM_SetIntStream)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The constructor alone, on a data directory that does not exist yet (a fresh install) and
// on one that holds a store (every later launch), in /dev/shm so that the figure is the
// store's work rather than the disk's. Closing and removing the files are left out.
void TimeOpen(benchmark::State& state, bool existing) {
  fs::path parent = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (parent / "redline-prefs-open-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  fs::path root = pattern;
  int n = 0;
  for (auto _ : state) {
    fs::path dir = root / std::to_string(n++);
    if (existing) {
      SqlitePrefsStore(dir).SetInt("KT_Setting", 1);
    }
    auto start = Clock::now();
    {
      auto store = std::make_unique<SqlitePrefsStore>(dir);
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    fs::remove_all(dir);
  }
  fs::remove_all(root);
}

void BM_FreshOpen(benchmark::State& state) { TimeOpen(state, false); }
BENCHMARK(BM_FreshOpen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReopenExisting(benchmark::State& state) { TimeOpen(state, true); }
BENCHMARK(BM_ReopenExisting)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  fs::path dir = MakeTempDir();
  {
    SqlitePrefsStore store(dir);
    std::vector<std::string> keys = Keys();
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[static_cast<size_t>(i)], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[static_cast<size_t>(i++ % kKeys)]));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_GetInt);

void BM_SetIntThenSave(benchmark::State& state) {
  fs::path dir = MakeTempDir();
  {
    SqlitePrefsStore store(dir);
    std::vector<std::string> keys = Keys();
    TimeEachCall(
        state, dir,
        [&](int i) {
          store.SetInt(keys[static_cast<size_t>(i % kKeys)], i);
          store.Save();
        },
        Nothing);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SetIntThenSave)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
