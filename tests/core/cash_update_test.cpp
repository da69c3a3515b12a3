#include <gtest/gtest.h>
#include <climits>
#include "core/cash_update.h"

// The count-up shows only values between the start and the target, rising, and lands on
// the target exactly.
TEST(CashUpdateTest, CountsUpWithinItsRangeAndLandsOnTheTarget) {
  struct Case {
    int start, target;
  };
  for (Case c : {Case{1000, 1500}, Case{0, 7}, Case{INT_MAX - 3, INT_MAX}, Case{-20, 20}}) {
    int last = c.start;
    for (float t = 0.0f; t <= 1.6f; t += 1.0f / 60.0f) {
      int v = CashUpdate::CountValue(c.start, c.target, t, CashUpdate::kCountSeconds);
      EXPECT_GE(v, last);
      EXPECT_LE(v, c.target);
      last = v;
    }
    EXPECT_EQ(CashUpdate::CountValue(c.start, c.target, 0.0f, 1.5f), c.start);
    EXPECT_EQ(CashUpdate::CountValue(c.start, c.target, 1.5f, 1.5f), c.target);
    EXPECT_EQ(CashUpdate::CountValue(c.start, c.target, 0.2f, 0.0f), c.target);
  }
}
