/*
 * Checks the shared random generator: that a seed or a saved state replays the same draws, that
 * its output follows the reference algorithm, and that ranges keep their bounds. Integer ranges
 * leave out the upper bound, while float ranges include both. The generator is one static stream,
 * so the order of draws matters, and tests that look at particular sequences set the state first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/engine/random.h"

namespace {

class RandomTest : public testing::Test {
 protected:
  // Seeds the shared stream again so that the draws of one test do not shape the next.
  void TearDown() override { Random::InitState(0); }
};

// A mixed run of draws, as game code makes them.
std::vector<double> Draws() {
  // A double holds each int and float drawn here exactly, so comparing two runs for equality loses
  // nothing.
  std::vector<double> out;
  for (int i = 0; i < 200; ++i) {
    out.push_back(Random::Range(0, 11));
    out.push_back(Random::Range(8.0f, 10.0f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST_F(RandomTest, ASeedReplaysTheSameDraws) {
  Random::InitState(42);
  std::vector<double> first = Draws();
  Random::InitState(42);
  EXPECT_EQ(Draws(), first);
  Random::InitState(43);
  EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, ASavedStateReplaysFromMidStream) {
  Random::InitState(7);
  Draws();
  Random::State saved = Random::GetState();
  std::vector<double> next = Draws();
  Random::SetState(saved);
  EXPECT_EQ(Draws(), next);
}

// Published xoshiro128** outputs from the state {1, 2, 3, 4}: 11520, 0, 5927040, 70819200,
// 2031721883. Value() keeps their top 24 bits.
TEST_F(RandomTest, FollowsTheReferenceAlgorithm) {
  Random::SetState({1, 2, 3, 4});
  for (uint32_t expected : {11520u, 0u, 5927040u, 70819200u, 2031721883u}) {
    // 16777215 is the largest 24-bit number, so Value() can reach exactly 1. The first output,
    // 11520, shifted by 8 gives 45 and so 45 / 16777215.
    EXPECT_EQ(Random::Value(), static_cast<float>(expected >> 8) / 16777215.0f);
  }
}

TEST_F(RandomTest, AnAllZeroStateCountsAsSeedZero) {
  // The algorithm only shifts, rotates and combines its words by exclusive or, so an all-zero
  // state would give zeros for ever. It is replaced by the state of seed 0.
  Random::SetState({});
  std::vector<double> fromZeroState = Draws();
  Random::InitState(0);
  EXPECT_EQ(Draws(), fromZeroState);
  EXPECT_NE(Random::GetState(), Random::State{});
}

TEST_F(RandomTest, IntegerRangesExcludeTheirUpperBound) {
  Random::InitState(1);
  std::array<int, 10> hits{};
  for (int i = 0; i < 10000; ++i) {
    int r = Random::Range(0, 10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    ++hits[static_cast<size_t>(r)];
  }
  for (int h : hits) EXPECT_NEAR(h, 1000, 150);  // a fixed seed, so no flakiness
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit in an int, so it catches a signed overflow in max -
    // min.
    int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    int negative = Random::Range(-3, -1);
    ASSERT_TRUE(negative == -3 || negative == -2);
  }
}

TEST_F(RandomTest, EmptyOrReversedIntegerRangesReturnTheMinimum) {
  struct Case {
    int min, max;
  };
  for (Case c : {Case{5, 5}, Case{10, 3}, Case{INT_MAX, INT_MIN}, Case{0, 1}}) {
    EXPECT_EQ(Random::Range(c.min, c.max), c.min);
  }
}

TEST_F(RandomTest, FloatRangesIncludeBothBoundsInEitherOrder) {
  Random::InitState(3);
  // Each starts at the opposite bound, so the draws must pull it across the whole range to pass
  // the checks after the loop.
  float low = 10, high = 8;
  for (int i = 0; i < 10000; ++i) {
    float r = Random::Range(8.0f, 10.0f);
    ASSERT_GE(r, 8.0f);
    ASSERT_LE(r, 10.0f);
    low = std::fmin(low, r);
    high = std::fmax(high, r);
    float reversed = Random::Range(10.0f, 8.0f);
    ASSERT_GE(reversed, 8.0f);
    ASSERT_LE(reversed, 10.0f);
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_LT(low, 8.01f);
  EXPECT_GT(high, 9.99f);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  // The difference of these bounds overflows a float to infinity, but the result must stay finite.
  float wide = Random::Range(-FLT_MAX, FLT_MAX);
  EXPECT_TRUE(std::isfinite(wide));
  EXPECT_EQ(Random::Range(1.0f, INFINITY), 1.0f);
}

}  // namespace
