#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "runtime/sandbox/callback_thread.h"

// Every hand-over runs on the one thread, not the caller's, and what it wrote is there when
// the hand-over returns; a thread started and never handed anything stops with its owner.
TEST(CallbackThreadTest, HandOversRunOnOneOtherThreadAndFinishBeforeReturning) {
  std::vector<std::thread::id> ran;
  {
    CallbackThread callbacks;
    for (int i = 0; i < 3; ++i) {
      callbacks.RunAndWait([&] { ran.push_back(std::this_thread::get_id()); });
      ASSERT_EQ(ran.size(), static_cast<size_t>(i + 1));
    }
  }
  EXPECT_NE(ran[0], std::this_thread::get_id());
  EXPECT_EQ(ran[1], ran[0]);
  EXPECT_EQ(ran[2], ran[0]);
  CallbackThread idle;
  idle.Start();
}
