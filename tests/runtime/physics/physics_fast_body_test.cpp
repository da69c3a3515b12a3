#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include "platform/engine/box_collider.h"
#include "platform/engine/collision.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace {
class HitCounter : public Component {
 public:
  void OnCollisionEnter(Collision&) override { ++hits; }
  int hits = 0;
};

// A body sent along +x at `speed` m/s, without gravity or drag, at a wall 0.2 m thick whose
// near face is at x = 10: much thinner than the body travels in a step.
struct FastCase {
  std::string name;
  bool sphere;        // a sphere of radius 0.25, else a box of 0.5 m
  Vector3 center;     // of the collider on the body: off the origin makes a compound
  float speed;
  bool wallIgnored;   // the body's layer does not collide with the wall's
};
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class PhysicsFastBodyTest : public EngineFixture, public ::testing::WithParamInterface<FastCase> {
 protected:
  void SetUp() override { StartEngine(); }
};
}  // namespace

TEST_P(PhysicsFastBodyTest, AFastBodyStopsAtAThinWallItCollidesWith) {
  const FastCase& c = GetParam();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform->SetLocalPosition({10.1f, 0, 0});
  wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});
  wall->layer = 9;
  GameObject* go = GameObject::Create("Body");
  go->transform->SetLocalPosition(-c.center);
  if (c.sphere) {
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(0.25f);
    s->SetCenter(c.center);
  } else {
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize({0.5f, 0.5f, 0.5f});
    b->SetCenter(c.center);
  }
  auto* rb = go->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->velocity = {c.speed, 0, 0};
  go->layer = 8;
  Physics::IgnoreLayerCollision(8, 9, c.wallIgnored);
  auto* counter = go->AddComponent<HitCounter>();
  PhysicsSteps(50);
  const float x = go->transform->TransformPoint(c.center).x;
  if (c.wallIgnored) {
    EXPECT_GT(x, 20.0f) << "through the wall it ignores";
    EXPECT_EQ(counter->hits, 0);
  } else {
    EXPECT_LT(x, 10.0f) << "on the near side of the wall";
    EXPECT_GE(counter->hits, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PhysicsFastBodyTest,
    ::testing::Values(FastCase{"BoxAt60", false, {0, 0, 0}, 60, false},
                      FastCase{"BoxOffItsCentreAt60", false, {0, 0.5f, 0}, 60, false},
                      FastCase{"BoxOffItsCentreAt250", false, {0.3f, 0.5f, 0}, 250, false},
                      FastCase{"SphereAt150", true, {0, 0, 0}, 150, false},
                      FastCase{"BoxThroughAnIgnoredWall", false, {0, 0.5f, 0}, 60, true}),
    [](const ::testing::TestParamInfo<FastCase>& param) { return param.param.name; });

// A body running fast along a surface it rests on keeps its speed: the surface is no
// obstacle to it.
TEST_F(PhysicsFastBodyTest, AFastBodySlidesOnAlongTheGround) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform->SetLocalPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1, 10});
  GameObject* go = GameObject::Create("Sled");
  go->transform->SetLocalPosition({-150, 0.25f, 0});
  go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* rb = go->AddComponent<Rigidbody>();
  rb->velocity = {60, 0, 0};
  PhysicsSteps(25);
  EXPECT_GT(rb->velocity.x, 55.0f);
  EXPECT_NEAR(go->transform->Position().y, 0.25f, 0.05f);
}
