#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <string>
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "tests/support/driving_fixture.h"

namespace {
// A player car sent at the road's right rail from `from` m right of the centre line: heading
// `angle` degrees off the road at `speed` km/h, under full throttle and nitro, which keep it
// pressed on. Where it starts sets where within a physics step it meets the rail: a car at
// 250 km/h or more covers over 1.4 m a step, most of the rail's 2 m.
struct RailCase {
  std::string name;
  const char* car;
  float angle;
  float speed;
  float from = 0;
};
void PrintTo(const RailCase& c, std::ostream* os) { *os << c.name; }

class RoadRailTest : public DrivingFixture, public ::testing::WithParamInterface<RailCase> {};
}  // namespace

TEST_P(RoadRailTest, ACarDrivenIntoTheRailStaysOnTheRoad) {
  const RailCase& c = GetParam();
  StartScene();
  VehicleSpawn spawn;
  spawn.templateName = c.car;
  spawn.position = {c.from, 0.7f, 0};
  spawn.rotation = Quaternion::Euler(0, c.angle, 0);
  spawn.controllable = true;
  VehicleController* car = VehicleKit::Get().Spawn(spawn);
  ASSERT_NE(car, nullptr);
  Frames(1);
  car->GetComponent<Rigidbody>()->velocity = car->transform->Forward() * (c.speed / 3.6f);
  car->throttleInput = 1;
  car->boostInput = true;
  float furthest = 0;
  for (int f = 0; f < 300; ++f) {
    Frames(1);
    furthest = std::max(furthest, car->transform->Position().x);
  }
  EXPECT_LT(furthest, 12.0f) << "the rail's face is at 12 m";
  EXPECT_LT(car->transform->Position().y, 1.0f) << "back on the road";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadRailTest,
    ::testing::Values(RailCase{"SedanGrazing", "car_sedan", 10, 150}, RailCase{"SedanAtTopSpeed", "car_sedan", 20, 190},
                      RailCase{"HatchSteep", "car_hatch", 45, 150}, RailCase{"HatchSquare", "car_hatch", 90, 100},
                      RailCase{"MuscleAtSpeed", "car_muscle", 20, 220}, RailCase{"SportSteep", "car_sport", 60, 150},
                      RailCase{"SuperGrazing", "car_super", 10, 300}, RailCase{"SuperAtSpeed", "car_super", 30, 250},
                      RailCase{"CoupeSteep", "car_coupe", 45, 200}, RailCase{"SuperSquareAt250", "car_super", 90, 250},
                      RailCase{"SedanSquareAt300", "car_sedan", 90, 300, 1.25f},
                      RailCase{"SportSquareAt400", "car_sport", 90, 400, 0.5f}),
    [](const ::testing::TestParamInfo<RailCase>& param) { return param.param.name; });
