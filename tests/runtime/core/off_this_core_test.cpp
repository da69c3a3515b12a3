#include <gtest/gtest.h>
#include <sched.h>
#include <future>
#include <stop_token>
#include <thread>
#include "runtime/core/off_this_core.h"

// A helper thread leaves the core of the thread that started it and may then run anywhere it
// could before; a body that takes a stop token still gets std::jthread's.
namespace {
cpu_set_t Allowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  return set;
}
}  // namespace

TEST(OffThisCoreTest, AHelperLeavesItsStartersCoreAndKeepsItsCores) {
  cpu_set_t before = Allowed();
  if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one core: nowhere to go";
  int starter = CurrentCore();
  auto helper = std::async(std::launch::async, OffThisCore([] { return std::pair{CurrentCore(), Allowed()}; }));
  auto [core, allowed] = helper.get();
  // The starter may itself have moved since; the helper was moved off the core it had then.
  EXPECT_NE(core, starter);
  EXPECT_TRUE(CPU_EQUAL(&allowed, &before));
}

TEST(OffThisCoreTest, AJthreadBodyTakingAStopTokenGetsIt) {
  bool stopSeen = false;
  {
    std::jthread worker(OffThisCore([&](std::stop_token stop) {
      while (!stop.stop_requested()) std::this_thread::yield();
      stopSeen = true;
    }));
  }
  EXPECT_TRUE(stopSeen);
  int ran = 0;
  std::jthread([&] { ++ran; }).join();
  std::jthread(OffThisCore([&] { ++ran; })).join();
  EXPECT_EQ(ran, 2);
}
