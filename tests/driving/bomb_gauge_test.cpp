#include <gtest/gtest.h>
#include "driving/bomb_gauge.h"

TEST(BombGaugeTest, ArmsAboveEightyThenDrainsAndFillsWithACap) {
  BombGauge g;
  for (int i = 0; i < 60; ++i) EXPECT_FALSE(g.Step(79.0f, 1.0f / 60));
  EXPECT_FALSE(g.armed);
  EXPECT_FLOAT_EQ(g.health, 100.0f);  // no movement before the first time above 80
  g.Step(81.0f, 0.5f);
  EXPECT_TRUE(g.armed);
  EXPECT_FLOAT_EQ(g.health, 100.0f);  // arming frame leaves the gauge
  g.Step(80.0f, 1.0f);                // 80 is not above 80: drains
  EXPECT_FLOAT_EQ(g.health, 90.0f);
  g.Step(120.0f, 1.0f);
  EXPECT_FLOAT_EQ(g.health, 95.0f);
  g.Step(120.0f, 3.0f);
  EXPECT_FLOAT_EQ(g.health, 100.0f);  // capped
}

TEST(BombGaugeTest, GoesOffAtZero) {
  BombGauge g{true, 15.0f};
  EXPECT_FALSE(g.Step(50.0f, 1.0f));
  EXPECT_TRUE(g.Step(50.0f, 1.0f));
  EXPECT_EQ(g.health, 0.0f);
  BombGauge exact{true, 10.0f};
  EXPECT_TRUE(exact.Step(50.0f, 1.0f));
}
