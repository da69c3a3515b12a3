/*
 * Casts rays into a fixed row of boxes and checks which colliders are reported, in what order and
 * with what distance, point and normal. The fixture places a trigger and two walls along +z before
 * each test, and the parameterised cases vary range, layer mask and trigger handling over that
 * row. Other tests add or move objects, and then it matters whether the transforms have been
 * synchronised with the physics world. Objects of the later tests stand off the row or beyond its
 * end at z = 15.5, so the boxes do not get in the way.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "platform/engine/box_collider.h"
#include "platform/engine/capsule_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/sphere_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/param_name.h"

namespace {
class PhysicsRaycastTest : public EngineFixture {
 protected:
  // Along +z from the origin: a trigger at 5, a solid box on layer 8 at 10, a solid box on
  // layer 0 at 15; each a unit cube, so the near faces are at 4.5, 9.5 and 14.5.
  void SetUp() override {
    StartEngine();
    Box("Trigger", 5, 0, true);
    Box("Wall8", 10, 8, false);
    Box("Wall0", 15, 0, false);
  }
  static void Box(const char* name, float z, int layer, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform->SetLocalPosition({0, 0, z});
    go->AddComponent<BoxCollider>()->SetTrigger(trigger);
  }
};

// One query against the fixture's row, with the object it should report first and the distance to
// that object's near face.
struct RayCase {
  const char* what;
  float maxDistance;
  int layerMask;
  QueryTriggerInteraction triggers;
  const char* expected;  // null: no hit
  float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.what; }

class PhysicsRayCaseTest : public PhysicsRaycastTest, public ::testing::WithParamInterface<RayCase> {};
}  // namespace

TEST_P(PhysicsRayCaseTest, ReportsTheNearestColliderTheMaskAndTriggerChoiceAllow) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // The direction has length 2 on purpose: distances must still come out in metres, 4.5 and not
  // 2.25 for the trigger, so its length must not count.
  bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.layerMask, c.triggers);
  ASSERT_EQ(found, c.expected != nullptr) << c.what;
  // Without a hit there is nothing in the result to compare.
  if (!found) return;
  EXPECT_EQ(hit.gameObject->name, c.expected) << c.what;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
  // The near faces look back at the origin, against the ray.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
  EXPECT_EQ(hit.collider->gameObject, hit.gameObject.Get()) << c.what;
  EXPECT_FALSE(hit.rigidbody) << c.what;
}

// The masks remove layer 8 or keep it alone; in the latter case the trigger is passed over
// although triggers are allowed, as it is on layer 0. The lengths 9.0 and 9.6 bracket the near
// face at 9.5. The last case shows that triggers are hit by default.
INSTANTIATE_TEST_SUITE_P(
    Masks, PhysicsRayCaseTest,
    ::testing::Values(
        RayCase{"triggers collide", Physics::Infinity, Physics::AllLayers, QueryTriggerInteraction::Collide, "Trigger", 4.5f},
        RayCase{"triggers ignored", Physics::Infinity, Physics::AllLayers, QueryTriggerInteraction::Ignore, "Wall8", 9.5f},
        RayCase{"layer 8 masked out", Physics::Infinity, ~(1 << 8), QueryTriggerInteraction::Ignore, "Wall0", 14.5f},
        RayCase{"only layer 8", Physics::Infinity, 1 << 8, QueryTriggerInteraction::Collide, "Wall8", 9.5f},
        RayCase{"empty mask", Physics::Infinity, 0, QueryTriggerInteraction::Collide, nullptr, 0},
        RayCase{"too short", 9.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore, nullptr, 0},
        RayCase{"just long enough", 9.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore, "Wall8", 9.5f},
        RayCase{"default uses the global choice", Physics::Infinity, Physics::DefaultRaycastLayers,
                QueryTriggerInteraction::UseGlobal, "Trigger", 4.5f}),
    [](const auto& test) { return ParamName(test.param.what); });

TEST_F(PhysicsRaycastTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::Infinity, Physics::AllLayers,
                                                     QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.gameObject->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Wall8", "Wall0"}));
  // The call below names no trigger choice, so this global setting decides, and the three hits
  // become two.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

// Rays up to 10 m find their candidates by their bounding box, longer ones by Bullet's ray
// walk: the two must agree, a slanted ray (whose box is widest) included.
TEST_F(PhysicsRaycastTest, ShortAndLongRaysMeetTheSameColliders) {
  struct Ray {
    Vector3 origin, direction;
    float shortLength;
  };
  // The first ray meets the trigger after 1.5 m. The slanted one enters the side of Wall8 at x =
  // -0.5, z = 10, after 1.5 * sqrt(2), about 2.12 m. The third drops onto the top of Wall0 after
  // 2.5 m. So each hit lies within its short length.
  for (const Ray& ray : {Ray{{0, 0, 3}, {0, 0, 1}, 8.0f}, Ray{{-2, 0, 8.5f}, {1, 0, 1}, 6.0f}, Ray{{0, 3, 15}, {0, -1, 0}, 3.0f}}) {
    RaycastHit near, far;
    ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, near, ray.shortLength));
    // The same ray at 50 m takes the other search. The nearest hit must not depend on the length,
    // so name, distance and normal have to match.
    ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, far, 50.0f));
    EXPECT_EQ(near.gameObject->name, far.gameObject->name);
    EXPECT_FLOAT_EQ(near.distance, far.distance);
    EXPECT_EQ(near.normal, far.normal);
  }
  std::vector<std::string> names;
  // From z = 3 the ray ends at 11: past Wall8's face at 9.5, short of Wall0's at 14.5.
  for (const auto& h : Physics::RaycastAll({0, 0, 3}, {0, 0, 1}, 8.0f, Physics::AllLayers, QueryTriggerInteraction::Collide))
    names.push_back(h.gameObject->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Wall8"}));
}

TEST_F(PhysicsRaycastTest, IgnoreRaycastLayerIsOutsideTheDefaultMask) {
  // The trigger would otherwise be the nearest hit, at 4.5, so finding Wall8 proves that the
  // default mask leaves this layer out.
  GameObject::Find("Trigger")->layer = Physics::IgnoreRaycastLayer;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name, "Wall8");
}

TEST_F(PhysicsRaycastTest, RayStartingInsideAColliderDoesNotReportIt) {
  // The origin is the centre of Wall8. Its far face at 10.5 must not count as a hit, which leaves
  // Wall0, 4.5 m on.
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 10}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name, "Wall0");
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, DegenerateRaysHitNothing) {
  // In turn: no direction, no length, a negative length, and a valid ray pointing away from the
  // row.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -5.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(PhysicsRaycastTest, SeesMovedCollidersAfterASyncAndAddedOnesAtOnce) {
  GameObject* wall = GameObject::Find("Wall0");
  RaycastHit hit;
  // Ignores triggers, since the one at 4.5 would hide the walls behind it.
  auto nearest = [&hit] {
    return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers, QueryTriggerInteraction::Ignore);
  };
  ASSERT_TRUE(nearest());  // the new colliders are in the world at once
  EXPECT_EQ(hit.gameObject.Get(), GameObject::Find("Wall8"));
  // Puts the near face at 1.5, ahead of Wall8, but the query keeps seeing the old place until the
  // sync below.
  wall->transform->SetLocalPosition({0, 0, 2});
  ASSERT_TRUE(nearest());
  EXPECT_EQ(hit.gameObject.Get(), GameObject::Find("Wall8")) << "a moved transform reaches queries at the next step or sync";
  Physics::SyncTransforms();
  ASSERT_TRUE(nearest());
  EXPECT_EQ(hit.gameObject.Get(), wall);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

  // With this on, the query itself picks up the move: no explicit sync follows, and the face is
  // found at 3 - 0.5 = 2.5.
  Physics::SetAutoSyncTransforms(true);
  wall->transform->SetLocalPosition({0, 0, 3});
  ASSERT_TRUE(nearest());
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Turned off again so that the ball below has to be found without help from automatic syncing.
  Physics::SetAutoSyncTransforms(false);

  GameObject* ball = GameObject::Create("Ball");
  ball->transform->SetLocalPosition({0, 0, 1});
  // Added after the transform was set, so the collider enters the world in its final place, with
  // its near side at 1 - 0.25 = 0.75.
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject.Get(), ball);
  EXPECT_NEAR(hit.distance, 0.75f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, ShapesFollowScaleCentreAndDirection) {
  GameObject* box = GameObject::Create("Scaled");
  box->transform->SetLocalPosition({10, 0, 0});
  box->transform->SetLocalScale({1, 4, 1});
  // The scale applies to both centre and size: 0.25 * 4 = 1 up, and a half height of 0.5 * 4 = 2,
  // so the box spans y from -1 to 3.
  box->AddComponent<BoxCollider>()->SetCenter({0, 0.25f, 0});  // scaled: 1 m up, top at 3
  GameObject* capsule = GameObject::Create("Capsule");
  capsule->transform->SetLocalPosition({20, 0, 0});
  auto* c = capsule->AddComponent<CapsuleCollider>();
  c->SetDirection(0);  // lies along x: tips at 19 and 21
  c->SetHeight(2);
  c->SetRadius(0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
  // Starts inside the scaled box, which is therefore not reported, and goes on to the capsule's
  // near tip at 20 - 2 / 2 = 19.
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 100, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject.Get(), capsule);
  EXPECT_NEAR(hit.point.x, 19.0f, 1e-3f);
  // Across its axis the capsule is just its radius high. Had the direction been ignored, the top
  // would be at 1.
  ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, TurnedBodiesReportTheBoxHitItsFaceNormalAndItsBody) {
  // A kinematic body turned 30° about y at z = 30, with a second box on a child 3 m behind
  // it in its own frame: each face met along +z sits 0.5 / cos 30° short of its centre.
  GameObject* car = GameObject::Create("Turned");
  car->transform->SetLocalPosition({0, 0, 30});
  car->transform->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  car->AddComponent<Rigidbody>()->isKinematic = true;
  car->AddComponent<BoxCollider>();
  GameObject* tail = GameObject::Create("Tail");
  tail->transform->SetParent(car->transform, false);
  tail->transform->SetLocalPosition({0, 0, -3});
  auto* tailBox = tail->AddComponent<BoxCollider>();
  // About 0.577, which puts the car's face at z = 29.423.
  const float inset = 0.5f / std::cos(30.0f * Mathf::Deg2Rad);
  // About (-1.5, 0, 27.4): the turn swings the tail sideways, clear of the first ray at x = 0, so
  // each box needs a ray of its own.
  const Vector3 tailCentre = car->transform->TransformPoint({0, 0, -3});

  RaycastHit hit;
  // Starts at z = 20, past the fixture's boxes, two of which share layer 0 with the car.
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit, 100, 1 << 0, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject.Get(), car);
  EXPECT_NEAR(hit.point.z, 30 - inset, 1e-4f);
  // The face normal (0, 0, -1) turned with the body: -sin 30° in x and -cos 30° in z.
  EXPECT_NEAR(hit.normal.x, -0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -std::cos(30.0f * Mathf::Deg2Rad), 1e-4f);

  ASSERT_TRUE(Physics::Raycast({tailCentre.x, 0, 20}, {0, 0, 1}, hit, 100, 1 << 0, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.Get(), tailBox);
  // The child has no Rigidbody, so the hit names the child's collider but the parent's body.
  EXPECT_EQ(hit.rigidbody.Get(), car->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.z, tailCentre.z - inset, 1e-4f);
}
