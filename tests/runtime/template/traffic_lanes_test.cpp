#include "runtime/template/traffic_lanes.h"

#include <gtest/gtest.h>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr float kGap = 16.0f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

struct FreePlaceCase {
  std::string name;
  std::vector<float> cars;  // z of each car in lane 0, in creation order
  float from;
  float limit;
  int self;  // the car being placed, or -1
  float want;
};
void PrintTo(const FreePlaceCase& c, std::ostream* os) { *os << c.name; }

class FreePlaceTest : public ::testing::TestWithParam<FreePlaceCase> {};

TEST_P(FreePlaceTest, FindsTheFirstPlaceNoCarIsWithinAGapOf) {
  const FreePlaceCase& c = GetParam();
  TrafficLanes lanes;
  lanes.Refresh(2, std::vector<int>(c.cars.size(), 0), c.cars);
  EXPECT_FLOAT_EQ(lanes.FreePlace(0, c.from, kGap, c.limit, c.self), c.want);
  EXPECT_FLOAT_EQ(lanes.FreePlace(1, c.from, kGap, c.limit, c.self), c.from) << "the other lane is empty";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreePlaceTest,
    ::testing::Values(FreePlaceCase{"EmptyLane", {}, 300, kNoLimit, -1, 300},
                      FreePlaceCase{"CarsOutOfReach", {250, 284, 316}, 300, kNoLimit, -1, 300},
                      FreePlaceCase{"CarJustAhead", {310}, 300, kNoLimit, -1, 326},
                      FreePlaceCase{"CarJustBehind", {290}, 300, kNoLimit, -1, 306},
                      // Cars given out of order: the lane sorts them.
                      FreePlaceCase{"ChainToItsEnd", {348, 300, 332, 316}, 305, kNoLimit, -1, 364},
                      FreePlaceCase{"GapInTheChainFillsFirst", {300, 316, 348, 364}, 305, kNoLimit, -1, 332},
                      FreePlaceCase{"SelfIsNotInTheWay", {300, 316, 332}, 305, kNoLimit, 1, 316},
                      FreePlaceCase{"StopsPastTheLimit", {300, 316, 332, 348, 364}, 305, 320, -1, 332}),
    [](const ::testing::TestParamInfo<FreePlaceCase>& param) { return param.param.name; });

TEST(TrafficLanesTest, KeepsEachLaneInOrderAsCarsMoveBetweenLanes) {
  TrafficLanes lanes;
  lanes.Refresh(2, {0, 0, 1, 0}, {30, 10, 5, 20});
  lanes.Insert(2, 0, 25);  // car 2 moves to lane 0
  lanes.Remove(1);
  std::vector<int> order;
  for (const auto& e : lanes.Lane(0)) order.push_back(e.car);
  EXPECT_EQ(order, (std::vector<int>{3, 2, 0}));
  EXPECT_TRUE(lanes.Lane(1).empty());
  // A step later, car 1 is back (in lane 1) and car 3 has changed lane.
  lanes.Refresh(2, {0, 1, 0, 1}, {31, 11, 26, 21});
  order.clear();
  for (const auto& e : lanes.Lane(0)) order.push_back(e.car);
  EXPECT_EQ(order, (std::vector<int>{2, 0}));
  order.clear();
  for (const auto& e : lanes.Lane(1)) order.push_back(e.car);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

// A search that ran past its limit is remembered for searches from further on to the same
// limit, until the lane loses a car or is refreshed; gaining a car keeps it full.
TEST(TrafficLanesTest, KnowsALaneFullToALimitUntilItLosesACar) {
  TrafficLanes lanes;
  const std::vector<float> cars{300, 316, 332, 348, 500};
  const std::vector<int> laneOf{0, 0, 0, 0, -1};
  lanes.Refresh(1, laneOf, cars);
  EXPECT_FALSE(lanes.KnownFull(0, 305, 340));
  EXPECT_GT(lanes.FreePlace(0, 305, kGap, 340, -1), 340.0f);
  EXPECT_TRUE(lanes.KnownFull(0, 305, 340));
  EXPECT_TRUE(lanes.KnownFull(0, 320, 340));
  EXPECT_FALSE(lanes.KnownFull(0, 290, 340)) << "from further back";
  EXPECT_FALSE(lanes.KnownFull(0, 320, 400)) << "to another limit";
  lanes.Insert(4, 0, 364);  // joins the lane
  EXPECT_TRUE(lanes.KnownFull(0, 320, 340));
  lanes.Insert(4, 0, 380);  // moves on in it: leaves its place first
  EXPECT_FALSE(lanes.KnownFull(0, 320, 340));
  EXPECT_GT(lanes.FreePlace(0, 305, kGap, 340, -1), 340.0f);
  lanes.Refresh(1, laneOf, cars);
  EXPECT_FALSE(lanes.KnownFull(0, 320, 340));
}

// Every lane full to a limit: known until a lane loses a car; a lane with room is searched
// again once it gains one.
TEST(TrafficLanesTest, KnowsEveryLaneFullToALimitUntilOneLosesACar) {
  TrafficLanes lanes;
  const std::vector<float> cars{300, 316, 332, 348, 300, 0, 0};
  const std::vector<int> laneOf{0, 0, 0, 0, 1, -1, -1};
  lanes.Refresh(2, laneOf, cars);
  EXPECT_FALSE(lanes.AllFull(305, kGap, 340)) << "lane 1 has room past its one car";
  lanes.Insert(5, 1, 316);
  lanes.Insert(6, 1, 332);
  EXPECT_TRUE(lanes.AllFull(305, kGap, 340));
  EXPECT_TRUE(lanes.AllFull(305, kGap, 340));
  EXPECT_FALSE(lanes.AllFull(270, kGap, 340)) << "from further back, out of the first car's reach";
  lanes.Remove(5);
  EXPECT_FALSE(lanes.AllFull(305, kGap, 340));
  EXPECT_FALSE(TrafficLanes().AllFull(305, kGap, 340)) << "no lanes";
}
}  // namespace
