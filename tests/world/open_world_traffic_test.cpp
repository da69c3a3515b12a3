#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/traffic_kit.h"
#include "tests/support/driving_fixture.h"

namespace {
// Two crossing streets and a short one that ends near its junction, with cars that always
// turn: every car takes corners and turns round at street ends again and again.
class OpenWorldTrafficTest : public DrivingFixture {
 public:
  OpenWorldTraffic* Start(float turnChance) {
    StartEngine({{"Town", R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 3, 0], "components": [{"type": "Camera"}]},
      {"name": "Traffic", "components": [{"type": "OpenWorldTraffic", "trafficCount": 6, "minSpeed": 40, "maxSpeed": 55,
        "turnChance": )" + std::to_string(turnChance) + R"(, "spawnRadius": 500, "recycleRadius": 1000,
        "streetStarts": [[0, 0, -100], [-100, 0, 0], [60, 0, -30]], "streetEnds": [[0, 0, 100], [100, 0, 0], [60, 0, 30]]}]}]})"}});
    return FindObjectOfType<OpenWorldTraffic>();
  }
};
}  // namespace

// A turning car moves along a path: no physics step moves it further than it drove, and its
// heading never swings by more than the path bends in one step.
TEST_F(OpenWorldTrafficTest, TurningCarsFollowAPathWithoutJumps) {
  for (float turnChance : {1.0f, 0.0f}) {
    SCOPED_TRACE("turn chance " + std::to_string(turnChance));
    OpenWorldTraffic* traffic = Start(turnChance);
    ASSERT_NE(traffic, nullptr);
    Frames(2);
    const size_t n = traffic->Cars().size();
    ASSERT_EQ(n, 6u);
    std::vector<Vector3> last(n);
    std::vector<Quaternion> lastRotation(n);
    std::vector<int> streets(n);
    for (size_t i = 0; i < n; ++i) {
      last[i] = traffic->Cars()[i].transform->Position();
      lastRotation[i] = traffic->Cars()[i].transform->Rotation();
      streets[i] = traffic->Cars()[i].street;
    }
    float worstExcess = -1e9f, worstSwing = 0.0f;
    int turns = 0;
    const float dt = 0.02f;
    for (int frame = 0; frame < 3000; ++frame) {  // 60 s, a physics step a frame give or take rounding
      const uint64_t before = engine->Physics().Steps();
      engine->Step(dt);
      const auto steps = static_cast<float>(engine->Physics().Steps() - before);
      for (size_t i = 0; i < n; ++i) {
        const OpenWorldTraffic::Car& car = traffic->Cars()[i];
        const Vector3 p = car.transform->Position();
        worstExcess = std::max(worstExcess, Vector3::Distance(p, last[i]) - car.currentSpeed / 3.6f * dt * steps);
        worstSwing = std::max(worstSwing, Quaternion::Angle(lastRotation[i], car.transform->Rotation()));
        turns += car.street != streets[i];
        last[i] = p, lastRotation[i] = car.transform->Rotation(), streets[i] = car.street;
      }
    }
    EXPECT_LT(worstExcess, 0.02f) << "a car jumped";
    EXPECT_LT(worstSwing, 10.0f) << "degrees of heading in one step";
    if (turnChance > 0) EXPECT_GT(turns, 6);
    else EXPECT_EQ(turns, 0);
  }
}
