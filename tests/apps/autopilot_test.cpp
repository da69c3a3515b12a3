#include <gtest/gtest.h>
#include <sstream>
#include "apps/redline/play_session.h"
#include "apps/redline/autopilot.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"
#include "tests/support/highway_fixture.h"
#include "tests/support/temp_dir.h"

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

namespace {
struct SessionCase {
  uint32_t seed;
  double minutes;  // long enough to reach where the seed once left the car standing for good
};
class AutopilotSessionTest : public ::testing::TestWithParam<SessionCase> {};
}  // namespace

// Whatever a run does to the car (a spin into a rail, a jump over it, a wedge in traffic),
// the autopilot is moving again, or has restarted the run, well within 20 s.
TEST_P(AutopilotSessionTest, NeverCrawlsForTwentySecondsWithHealthLeft) {
  TempDir data;
  std::ostringstream out, err;
  PlaySession session(PlayOptions{REDLINE_ASSETS_DIR, data.Str(), GetParam().seed, GetParam().minutes}, out, err);
  ASSERT_EQ(session.Run(), 0);
  const Stall& stall = session.Highway().LongestStall();
  EXPECT_LT(stall.seconds, 20.0) << "from " << stall.start << " s";
  EXPECT_FALSE(session.Highway().Runs().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotSessionTest, ::testing::Values(SessionCase{1, 8.0}, SessionCase{2, 8.0}),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                           return "Seed" + std::to_string(info.param.seed);
                         });
