// A body of one collider carries that collider's shape plain, placed where the collider's
// centre puts it; a dynamic body's shape off its origin goes into a compound so that the
// centre of mass stays at the origin. These pin down that the choice never shows.

#include <gtest/gtest.h>
#include "platform/engine/box_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "runtime/physics/physics_world.h"
#include "tests/support/engine_fixture.h"

namespace {
constexpr float kDt = 0.02f;

class PhysicsShapesTest : public EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }

  // A unit box centred `centre` above the origin of its object, on a body without gravity.
  static Rigidbody* Lifted(Vector3 centre, bool kinematic) {
    GameObject* go = GameObject::Create("Lifted");
    go->AddComponent<BoxCollider>()->SetCenter(centre);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->isKinematic = kinematic;
    return rb;
  }
  // Casts straight down onto `point` from 10 m above it; the distance to the first hit of
  // `go`, or -1.
  static float DropOnto(Vector3 point, const GameObject* go) {
    RaycastHit hit;
    if (!Physics::Raycast(point + Vector3(0, 10, 0), {0, -1, 0}, hit) || hit.gameObject.Get() != go) return -1;
    return hit.distance;
  }
};
}  // namespace

// The object turns about its origin, so its box travels further than the object does; the
// body reports the object's velocity.
TEST_F(PhysicsShapesTest, AKinematicBodysOffCentreBoxTurnsAboutTheObjectAndTheObjectsVelocityIsReported) {
  Rigidbody* rb = Lifted({0, 2, 0}, true);
  PhysicsSteps(1);
  EXPECT_NEAR(DropOnto({0, 2, 0}, rb->gameObject), 9.5f, 1e-3f);
  rb->MovePosition({3, 0, 0});
  rb->MoveRotation(Quaternion::Euler(0, 0, 90));
  PhysicsSteps(1);
  const Vector3 centre = rb->transform->TransformPoint({0, 2, 0});
  EXPECT_GT((centre - Vector3(3, 2, 0)).Magnitude(), 2.0f);  // the box swung round
  EXPECT_NEAR(DropOnto(centre, rb->gameObject), 10.0f - 0.5f, 1e-3f);
  EXPECT_LT(DropOnto({0, 2, 0}, rb->gameObject), 0.0f);
  EXPECT_NEAR(rb->velocity.x, 3.0f / kDt, 1e-2f);
  EXPECT_NEAR(rb->velocity.y, 0.0f, 1e-2f);
}

// Made dynamic, the same body spins about its origin (its centre of mass) with the box
// swinging round it; made kinematic again, the box is still where the object has it.
TEST_F(PhysicsShapesTest, AnOffCentreBoxSpinsAboutTheOriginOnceTheBodyTurnsDynamicAndStaysPutWhenKinematicAgain) {
  Rigidbody* rb = Lifted({0, 1.5f, 0}, true);
  PhysicsSteps(1);
  rb->isKinematic = false;
  rb->angularVelocity = {0, 0, 3.0f};
  PhysicsSteps(25);  // 1.5 rad
  EXPECT_LT(rb->transform->Position().Magnitude(), 1e-3f);
  EXPECT_GT(rb->transform->EulerAngles().z, 80.0f);
  Vector3 centre = rb->transform->TransformPoint({0, 1.5f, 0});
  EXPECT_GT(DropOnto(centre, rb->gameObject), 0.0f);
  rb->isKinematic = true;
  rb->MovePosition({0, 0, 4});
  PhysicsSteps(2);
  centre = rb->transform->TransformPoint({0, 1.5f, 0});
  EXPECT_NEAR(rb->transform->Position().z, 4.0f, 1e-5f);
  EXPECT_GT(DropOnto(centre, rb->gameObject), 0.0f);
  EXPECT_EQ(engine->Physics().BodyCount(), 1);
}

TEST_F(PhysicsShapesTest, MovingTheOneColliderOfAKinematicBodyShiftsItsShapeInPlace) {
  Rigidbody* rb = Lifted({0, 0, 0}, true);
  Object::DestroyImmediate(rb->GetComponent<BoxCollider>());
  GameObject* door = GameObject::Create("Door");
  door->transform->SetParent(rb->transform, false);
  door->transform->SetLocalPosition({2, 0, 0});
  door->AddComponent<BoxCollider>();
  PhysicsSteps(1);
  const uint64_t builds = engine->Physics().ShapeBuilds();
  door->transform->SetLocalPosition({0, 0, 3});
  PhysicsSteps(1);
  EXPECT_EQ(engine->Physics().ShapeBuilds(), builds);
  EXPECT_LT(DropOnto({2, 0, 0}, door), 0.0f);
  EXPECT_NEAR(DropOnto({0, 0, 3}, door), 9.5f, 1e-3f);
}
