/*
 * Steps the 3D physics world at its fixed rate and checks what bodies, colliders and raycasts
 * report afterwards. Each fixture test starts an engine in SetUp, builds a scene with the small
 * factories, sets Rigidbody fields and calls PhysicsSteps before reading transforms or velocities
 * back, because forces and moves show up only after a step. BodyCount and ShapeBuilds tell how the
 * world holds the scene, in particular whether a change rebuilt a collision shape or reused it.
 * Two parameterised suites cover drag and the force modes.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "platform/engine/box_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/sphere_collider.h"
#include "platform/engine/time.h"
#include "runtime/physics/physics_world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/param_name.h"

namespace {
constexpr float kDt = 0.02f;  // the engine's fixed step, which PhysicsSteps takes by default

class PhysicsRigidbodyTest : public EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }

  static GameObject* Object(const char* name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetLocalPosition(position);
    return go;
  }
  static GameObject* StaticBox(Vector3 position, Vector3 size) {
    GameObject* go = Object("Ground", position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  // Gravity stays at the component's default, and the falling tests depend on that default being
  // on.
  static Rigidbody* Ball(Vector3 position, float radius = 0.5f) {
    GameObject* go = Object("Ball", position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go->AddComponent<Rigidbody>();
  }
  // Gravity and angular drag are off, so velocity changes only through what a test does. The
  // collider keeps its default size, which the distances below take to be a unit cube.
  static Rigidbody* FloatingBox(const char* name, Vector3 position) {
    GameObject* go = Object(name, position);
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    return rb;
  }
};
}  // namespace

TEST_F(PhysicsRigidbodyTest, FallsFreelyThenComesToRestOnAStaticBox) {
  StaticBox({0, 0, 0}, {10, 1, 10});  // top face at y = 0.5
  Rigidbody* ball = Ball({0, 5, 0});
  // 25 steps are 0.5 s, so the expected speed is 9.81 * 0.5 = 4.905 m/s downwards.
  PhysicsSteps(25);
  // Semi-implicit Euler: the velocity after n steps is exactly n * g * dt.
  EXPECT_NEAR(ball->velocity.y, -9.81f * 0.5f, 1e-4f);
  // The fall so far is 9.81 * 0.02 * 0.02 * (1 + ... + 25) = about 1.28 m. The ball is then near y
  // = 3.72, well clear of the box, so the velocity check above sees free fall only.
  EXPECT_LT(ball->transform->Position().y, 5.0f - 1.0f);
  PhysicsSteps(150);
  // At rest the centre is one radius above the top face: 0.5 + 0.5 = 1.
  EXPECT_NEAR(ball->transform->Position().y, 1.0f, 0.02f);
  EXPECT_NEAR(ball->velocity.Magnitude(), 0.0f, 0.05f);
  EXPECT_NEAR(ball->transform->Position().x, 0.0f, 1e-3f);
}

// Expected x velocities for a body that starts at 10 m/s. Each step multiplies the velocity by 1 -
// drag * dt, held at zero or above: drag 25 gives 10, 5, 2.5, while drag 500 would give a factor
// of -9 without the clamp.
struct DragCase {
  float drag;
  float afterOneStep;
  float afterTwoSteps;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the same namespace as DragCase.
void PrintTo(const DragCase& c, std::ostream* os) { *os << "drag " << c.drag; }

class PhysicsDragTest : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PhysicsDragTest, LosesDragTimesDtOfItsVelocityEachStepAndNeverReverses) {
  Rigidbody* rb = FloatingBox("Box", {0, 0, 0});
  rb->drag = GetParam().drag;
  rb->velocity = {10, 0, 0};
  PhysicsSteps(1);
  EXPECT_NEAR(rb->velocity.x, GetParam().afterOneStep, 1e-4f);
  // The position advances with the velocity that drag has already reduced: for drag 25 the box
  // moves 5 * 0.02 = 0.1 m, not 0.2 m.
  EXPECT_NEAR(rb->transform->Position().x, GetParam().afterOneStep * kDt, 1e-5f);
  PhysicsSteps(1);
  EXPECT_NEAR(rb->velocity.x, GetParam().afterTwoSteps, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drag, PhysicsDragTest,
                         ::testing::Values(DragCase{0, 10, 10},         // no loss
                                           DragCase{25, 5, 2.5f},       // 25 * 0.02 = half per step
                                           DragCase{50, 0, 0},          // stops dead in one step
                                           DragCase{500, 0, 0}),        // clamped, not bounced back
                         [](const auto& test) { return "Drag" + ParamName(test.param.drag); });

TEST_F(PhysicsRigidbodyTest, DragAppliesAfterGravityInTheSameStep) {
  Rigidbody* ball = Ball({0, 10, 0});
  ball->drag = 25;
  PhysicsSteps(1);
  // Gravity first gives -0.1962 m/s and drag then halves it to -0.0981. In the other order drag
  // would act on a resting ball and leave the full -0.1962.
  EXPECT_NEAR(ball->velocity.y, -9.81f * kDt * 0.5f, 1e-5f);
}

struct ForceCase {
  ForceMode mode;
  float deltaV;  // for 10 units on 2 kg over one 0.02 s step
};
// The result also becomes part of the generated test names, so each string must be unique and made
// of letters, digits or underscores.
const char* ModeName(ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: return "Force";
    case ForceMode::Acceleration: return "Acceleration";
    case ForceMode::Impulse: return "Impulse";
    case ForceMode::VelocityChange: return "VelocityChange";
  }
  return "Unknown";
}
void PrintTo(const ForceCase& c, std::ostream* os) { *os << ModeName(c.mode); }

class PhysicsForceModeTest : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, ChangesVelocityByTheModesRule) {
  Rigidbody* rb = FloatingBox("Box", {0, 0, 0});
  // With a mass other than 1 the four modes give four different results: 0.1, 0.2, 5 and 10 m/s. A
  // mix-up between any two of them therefore fails.
  rb->mass = 2;
  rb->AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_EQ(rb->velocity.x, 0.0f);  // gathered until the step
  PhysicsSteps(1);
  EXPECT_NEAR(rb->velocity.x, GetParam().deltaV, 1e-5f);
  PhysicsSteps(1);  // used once, not again
  EXPECT_NEAR(rb->velocity.x, GetParam().deltaV, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * kDt},
                                           ForceCase{ForceMode::Acceleration, 10.0f * kDt},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}),
                         [](const auto& test) { return ModeName(test.param.mode); });

TEST_F(PhysicsRigidbodyTest, KinematicBodyPushesADynamicOneAndIsNotPushedBack) {
  Rigidbody* pusher = FloatingBox("Pusher", {0, 0, 0});
  pusher->isKinematic = true;
  pusher->mass = 0.01f;  // a kinematic body is never pushed, however light
  // The facing sides start 0.5 m apart, so the pusher reaches the crate after about 10 of the 40
  // steps and pushes it for the rest.
  Rigidbody* crate = FloatingBox("Crate", {1.5f, 0, 0});
  crate->mass = 100;
  for (int i = 1; i <= 40; ++i) {
    // The target is computed from i rather than added to the last position, so rounding does not
    // build up and the check below can repeat the same expression.
    pusher->MovePosition({0.05f * i, 0, 0});  // 2.5 m/s
    PhysicsSteps(1);
    ASSERT_FLOAT_EQ(pusher->transform->Position().x, 0.05f * i);
  }
  EXPECT_NEAR(pusher->velocity.x, 2.5f, 1e-3f);
  EXPECT_GT(crate->velocity.x, 2.0f);
  // Two touching unit boxes have their centres 1 m apart; 0.95 leaves 5 cm for overlap in the
  // contact.
  EXPECT_GT(crate->transform->Position().x, pusher->transform->Position().x + 0.95f);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyFollowsItsTransform) {
  Rigidbody* rb = FloatingBox("Platform", {0, 0, 0});
  rb->isKinematic = true;
  rb->useGravity = true;  // no effect on a kinematic body
  // This step brings the body into the world at the origin, so the next one measures a move of
  // exactly 1 m.
  PhysicsSteps(1);
  rb->transform->SetLocalPosition({0, 0, 1});
  PhysicsSteps(1);
  EXPECT_EQ(rb->transform->Position(), Vector3(0, 0, 1));
  // The velocity comes from the distance moved in the step: 1 m in 0.02 s is 50 m/s.
  EXPECT_NEAR(rb->velocity.z, 1.0f / kDt, 1e-2f);
  // The transform did not move before this step, so the derived velocity must fall back to zero
  // instead of keeping its last value.
  PhysicsSteps(1);
  EXPECT_EQ(rb->velocity, Vector3::Zero());
}

TEST_F(PhysicsRigidbodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
  Rigidbody* rb = FloatingBox("Box", {0, 0, 0});
  rb->velocity = {1, 0, 0};
  PhysicsSteps(1);
  rb->transform->SetLocalPosition({50, 0, 0});
  PhysicsSteps(1);
  // The step still integrates the kept velocity from the new place: 50 + 1 * 0.02 = 50.02. If the
  // jump counted as motion, the velocity would be thousands of m/s instead of 1.
  EXPECT_NEAR(rb->transform->Position().x, 50 + kDt, 1e-4f);
  EXPECT_NEAR(rb->velocity.x, 1.0f, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, DisablingTheBodyLeavesItsColliderAsStaticAndEnablingResumes) {
  Rigidbody* ball = Ball({0, 10, 0});
  PhysicsSteps(5);
  float y = ball->transform->Position().y;
  ball->SetEnabled(false);
  PhysicsSteps(5);
  // Compared exactly, because no step may write the transform while the body is disabled.
  EXPECT_EQ(ball->transform->Position().y, y);
  EXPECT_EQ(engine->Physics().BodyCount(), 1);  // the sphere, now static
  ball->SetEnabled(true);
  PhysicsSteps(5);
  EXPECT_LT(ball->transform->Position().y, y);
}

TEST_F(PhysicsRigidbodyTest, DeactivatedObjectLeavesTheWorld) {
  Rigidbody* ball = Ball({0, 10, 0});
  PhysicsSteps(1);
  EXPECT_EQ(engine->Physics().BodyCount(), 1);
  ball->gameObject->SetActive(false);
  // A step runs between each change of the active state and its count, so the test does not
  // require the world to react before the next step.
  PhysicsSteps(1);
  EXPECT_EQ(engine->Physics().BodyCount(), 0);
  ball->gameObject->SetActive(true);
  PhysicsSteps(1);
  EXPECT_EQ(engine->Physics().BodyCount(), 1);
}

TEST_F(PhysicsRigidbodyTest, DestroyedBodyLeavesTheWorldAndItsHandlesReadNull) {
  StaticBox({0, 0, 0}, {10, 1, 10});
  Rigidbody* ball = Ball({0, 3, 0});
  // The raw pointer must not be used once the frame below has destroyed the object; the Ref can
  // still be asked and then reads as null.
  Ref<Rigidbody> ref(ball);
  PhysicsSteps(10);
  Object::Destroy(ball->gameObject);
  Frames(1);  // destroys happen at the end of the frame
  EXPECT_FALSE(ref);
  PhysicsSteps(3);
  EXPECT_EQ(engine->Physics().BodyCount(), 1);
  RaycastHit hit;
  // The ray runs down the column where the ball was falling, so a shape left behind would be hit
  // before the ground.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject->name, "Ground");
}

TEST_F(PhysicsRigidbodyTest, DestroyingOnlyTheColliderKeepsTheBodyFalling) {
  Rigidbody* ball = Ball({0, 10, 0});
  // DestroyImmediate does not wait for the end of the frame, so the steps below already run with a
  // body that has no collider.
  Object::DestroyImmediate(ball->GetComponent<SphereCollider>());
  PhysicsSteps(10);
  EXPECT_LT(ball->transform->Position().y, 10.0f);
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}));
}

TEST_F(PhysicsRigidbodyTest, ColliderOnAChildMovesWithTheParentsBody) {
  Rigidbody* rb = FloatingBox("Car", {0, 0, 0});
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform->SetParent(rb->transform, false);
  wheel->transform->SetLocalPosition({2, 0, 0});
  // The wheel has no Rigidbody of its own, so its sphere belongs to the body of the parent.
  wheel->AddComponent<SphereCollider>();
  rb->velocity = {0, 0, 1};
  PhysicsSteps(50);
  RaycastHit hit;
  // 50 steps at 1 m/s carry the car 1 m along z, which puts the wheel at (2, 0, 1). The car's own
  // box reaches only to x = 0.5, so this ray can meet nothing but the wheel.
  ASSERT_TRUE(Physics::Raycast({2, 10, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject.Get(), wheel);
  EXPECT_EQ(hit.rigidbody.Get(), rb);
  EXPECT_EQ(engine->Physics().BodyCount(), 1);  // one compound body
}

TEST_F(PhysicsRigidbodyTest, SpinningBodyKeepsItsShapesAndResizingAColliderRebuildsThem) {
  Rigidbody* rb = FloatingBox("Spinner", {0, 0, 0});
  GameObject* arm = GameObject::Create("Arm");
  arm->transform->SetParent(rb->transform, false);
  arm->transform->SetLocalPosition({1.5f, 0, 0});
  arm->transform->SetLocalScale({1, 2, 1});
  arm->AddComponent<SphereCollider>();
  // Turning about three axes changes the arm's world pose at every step, while its unequal scale
  // stays the same relative to the body. That motion alone must not cause a build.
  rb->angularVelocity = {0.3f, 2.0f, 0.7f};
  PhysicsSteps(1);
  uint64_t builds = engine->Physics().ShapeBuilds();
  PhysicsSteps(100);
  EXPECT_EQ(engine->Physics().ShapeBuilds(), builds);
  arm->GetComponent<SphereCollider>()->SetRadius(0.25f);
  PhysicsSteps(1);
  // One resize costs one build, although the body carries two colliders.
  EXPECT_EQ(engine->Physics().ShapeBuilds(), builds + 1);
}

// A NaN never equals itself, so a world that compared values would rebuild such a shape
// (and drop its contacts) at every step.
TEST_F(PhysicsRigidbodyTest, AColliderWithABrokenSizeIsBuiltOnceNotAtEveryStep) {
  GameObject::Create("Broken")->AddComponent<BoxCollider>()->SetSize({std::nanf(""), 1, 1});
  PhysicsSteps(1);
  uint64_t builds = engine->Physics().ShapeBuilds();
  PhysicsSteps(20);
  EXPECT_EQ(engine->Physics().ShapeBuilds(), builds);
  // A registration makes the world work out every body again: only the new one is built.
  GameObject::Create("Sound")->AddComponent<BoxCollider>();
  PhysicsSteps(1);
  EXPECT_EQ(engine->Physics().ShapeBuilds(), builds + 1);
}

TEST_F(PhysicsRigidbodyTest, MovingAPartOfABodyShiftsItsShapeInPlace) {
  Rigidbody* rb = FloatingBox("Car", {0, 0, 0});
  GameObject* door = GameObject::Create("Door");
  door->transform->SetParent(rb->transform, false);
  door->transform->SetLocalPosition({2, 0, 0});
  door->AddComponent<BoxCollider>();
  PhysicsSteps(1);
  uint64_t builds = engine->Physics().ShapeBuilds();
  door->transform->SetLocalPosition({0, 0, 3});
  PhysicsSteps(1);
  EXPECT_EQ(engine->Physics().ShapeBuilds(), builds);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::Raycast({0, 10, 3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject.Get(), door);
  // The ray starts at y = 10 and the door's top face is at 0.5, so the distance is 9.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

namespace {
// Drops six shifted and turned crates on a ground box and returns where they end up. It works on
// Engine::Current(), so the caller must have started an engine, and a fresh one for each run.
std::vector<Vector3> RunStack() {
  std::vector<Vector3> out;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = GameObject::Create("Crate");
    // The lowest centre, 0.6, is the ground's half height of 0.1 plus half a crate. The spacing of
    // 1.05 leaves small gaps, so the crates fall onto each other and the result depends on many
    // contacts.
    go->transform->SetLocalPosition({0.1f * i, 0.6f + 1.05f * i, 0.05f * i});
    go->transform->SetEulerAngles({0, 7.0f * i, 3.0f});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
  }
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<BoxCollider>()->SetSize({20, 0.2f, 20});
  for (int i = 0; i < 150; ++i) Engine::Current().Physics().Step(kDt);
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
    if (go->name == "Crate") out.push_back(go->transform->Position());
  return out;
}
}  // namespace

TEST_F(PhysicsRigidbodyTest, SameInputsGiveBitIdenticalResults) {
  std::vector<Vector3> first = RunStack();
  // Replaces the engine, so the second run does not start with the crates of the first.
  StartEngine();
  std::vector<Vector3> second = RunStack();
  // Without this, two empty results would compare equal and the test would pass on nothing.
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsRigidbodyTest, SceneFilesSetBodyAndColliderFields) {
  // Starts the engine again, this time with a scene given as JSON in place of the plain start in
  // SetUp.
  StartEngine({{"Track", R"({"objects": [
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Ball", "position": [0, 3, 0], "layer": 4, "components": [
      {"type": "SphereCollider", "radius": 0.25, "center": [0, 0.25, 0]},
      {"type": "Rigidbody", "mass": 2, "drag": 0.5, "useGravity": true, "isKinematic": false}]},
    {"name": "Post", "position": [5, 0, 5], "components": [
      {"type": "CapsuleCollider", "height": 3, "radius": 0.2, "direction": 1, "isTrigger": true}]}
  ]})"}});
  auto* rb = GameObject::Find("Ball")->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 2.0f);
  EXPECT_EQ(rb->drag, 0.5f);
  // Asked for by the base class, the lookup must find the CapsuleCollider.
  EXPECT_TRUE(GameObject::Find("Post")->GetComponent<Collider>()->IsTrigger());
  Seconds(3);
  // The sphere's lowest point (centre 0.25 up, radius 0.25) rests on the top face at 0.5.
  EXPECT_NEAR(rb->transform->Position().y, 0.5f, 0.02f);
}
