#include <gtest/gtest.h>
#include <sstream>
#include "apps/redline/play_session.h"
#include "apps/redline/stall_watch.h"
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
struct LostCase {
  const char* what;
  void (*strand)(VehicleController& car);
};
}  // namespace

// Where backing out cannot help: the car has gone over a rail, or it stands whatever the
// autopilot presses. It gives the run up through the pause menu, as a player would, and
// goes back to the menu, from whose buttons the next run starts.
TEST_F(AutopilotTest, ACarThatCannotBeFreedIsGivenUpThroughThePauseMenuToTheMenu) {
  const LostCase cases[] = {
      {"over the rail", [](VehicleController& car) { car.transform->SetPosition({-16.0f, 0.6f, car.transform->Position().z}); }},
      {"standing whatever it presses",
       [](VehicleController& car) {
         car.KillEngine();
         car.gameObject->GetComponent<Rigidbody>()->velocity = Vector3::Zero();
       }},
  };
  for (const LostCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(0);
    const int lostScene = SceneManager::GetActiveScene().handle;
    Autopilot pilot(3);
    auto drive = [&](int frames) {
      for (int frame = 0; frame < frames; ++frame) {
        KT_GamePlayHandler* now = KT_GamePlayHandler::Instance();
        if (now && now->DrivenHandler() && !now->DrivenHandler()->gameOver) pilot.Drive(*now);
        engine->Step(1.0 / 60.0);
      }
    };
    drive(120);  // under way
    c.strand(*game->playerCarController.Get());
    int frames = 0;
    while (SceneManager::GetActiveScene().handle == lostScene && frames < 20 * 60) {
      drive(1);
      ++frames;
    }
    EXPECT_LT(frames, 20 * 60) << "the run was not given up";
    EXPECT_FALSE(pilot.GivingUp().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  }
}

namespace {
struct SessionCase {
  uint32_t seed;
  double minutes;  // long enough to reach where the seed once left the car standing for good
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << "seed " << c.seed << " for " << c.minutes << " min"; }
class AutopilotSessionTest : public ::testing::TestWithParam<SessionCase> {};
}  // namespace

// Whatever a run does to the car (a spin into a rail, a head-on crash that pushes it back
// over one, a wedge in traffic), the autopilot is moving again, or has restarted the run,
// well within 20 s. These seeds once stood for minutes before the first 8 were over.
TEST_P(AutopilotSessionTest, NeverCrawlsForTwentySecondsWithHealthLeft) {
  TempDir data;
  std::ostringstream out, err;
  PlaySession session(PlayOptions{REDLINE_ASSETS_DIR, data.Str(), GetParam().seed, GetParam().minutes}, out, err);
  ASSERT_EQ(session.Run(), 0);
  const Stall& stall = session.Highway().LongestStall();
  EXPECT_LT(stall.seconds, 20.0) << "from " << stall.start << " s";
  EXPECT_FALSE(session.Highway().Runs().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotSessionTest, ::testing::Values(SessionCase{3, 10.0}, SessionCase{4, 20.0}),
                         [](const ::testing::TestParamInfo<SessionCase>& test) {
                           return "Seed" + std::to_string(test.param.seed);
                         });

// A stretch runs over consecutive crawling frames only; a fast frame or a break ends it,
// and the watch keeps the longest with its start.
TEST(StallWatchTest, KeepsTheLongestUnbrokenStretch) {
  StallWatch watch;
  double now = 0;
  auto frames = [&](int n, bool slow) {
    for (int i = 0; i < n; ++i, now += 0.5) watch.Frame(now, 0.5, slow);
  };
  frames(4, true);   // 2 s from 0
  frames(1, false);
  frames(6, true);   // 3 s from 2.5
  watch.Break();
  frames(5, true);   // 2.5 s from 5.5: a new stretch, not 5.5 s
  EXPECT_DOUBLE_EQ(watch.Longest().seconds, 3.0);
  EXPECT_DOUBLE_EQ(watch.Longest().start, 2.5);
}
