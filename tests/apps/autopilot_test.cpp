#include <gtest/gtest.h>
#include "apps/redline/autopilot.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"
#include "tests/support/highway_fixture.h"

namespace {
class AutopilotTest : public HighwayFixture {};

struct StrandedCase {
  const char* what;
  float x;    // m
  float yaw;  // degrees from the road's direction
};
}  // namespace

// Where a spin leaves a car: square to the road with its nose against the right rail, or
// facing back down the road. Within ten seconds the autopilot must be on its way again.
TEST_F(AutopilotTest, AStrandedCarIsTurnedBackAndDrivenOn) {
  for (StrandedCase c : {StrandedCase{"nose against the rail", 10.0f, 90.0f}, StrandedCase{"facing back", 2.0f, 180.0f}}) {
    SCOPED_TRACE(c.what);
    Load(0);
    VehicleController* car = game->playerCarController.Get();
    ASSERT_NE(car, nullptr);
    Vector3 at = car->transform->Position();
    car->transform->SetPosition({c.x, at.y, at.z});
    car->transform->SetRotation(Quaternion::Euler(0, c.yaw, 0));
    game->rb->velocity = Vector3::Zero();
    game->rb->angularVelocity = Vector3::Zero();
    Autopilot pilot(3);
    for (int frame = 0; frame < 600; ++frame) {
      pilot.Drive(*game);
      engine->Step(1.0 / 60.0);
    }
    EXPECT_GT(car->transform->Forward().z, 0.7f);
    EXPECT_GT(car->Speed(), 20.0f);
  }
}
