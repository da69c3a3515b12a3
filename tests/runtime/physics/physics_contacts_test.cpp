/*
 * Collides simple bodies in a running engine and checks which contact and trigger hooks fire, how
 * often and with what data. Tests build a scene from spheres and boxes, attach a logging component
 * to the objects of interest, advance the world by fixed steps and then read the logs. A step is
 * 0.02 s, so 5 m/s covers 0.1 m per step, and the step counts are chosen from that. Later tests
 * change the scene between steps or inside a hook: layers are ignored, colliders disabled,
 * exceptions thrown and objects destroyed.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/engine/box_collider.h"
#include "platform/engine/collision.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/sphere_collider.h"
#include "runtime/physics/physics_world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/param_name.h"

namespace {
// Records what the hooks deliver, in order of arrival. Collisions are stored as copies, so tests
// can examine them after the steps that produced them.
class ContactLog : public Component {
 public:
  void OnCollisionEnter(Collision& c) override {
    collisions.push_back(c);
    // Thrown after the push, so the log holds the hit even when the hook fails.
    if (throwOnCollision) throw std::runtime_error("bumper fell off");
  }
  void OnTriggerEnter(Collider& other) override { triggers.push_back("enter " + other.gameObject->name); }
  void OnTriggerExit(Collider& other) override { triggers.push_back("exit " + other.gameObject->name); }
  std::vector<Collision> collisions;
  std::vector<std::string> triggers;
  bool throwOnCollision = false;
};

class PhysicsContactsTest : public EngineFixture {
 protected:
  void SetUp() override { StartEngine(); }
  // A sphere drifting without gravity or drag.
  static Rigidbody* Puck(const char* name, Vector3 position, Vector3 velocity) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetLocalPosition(position);
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->velocity = velocity;
    return rb;
  }
  // Adds no Rigidbody, so the box is static unless the caller gives it one.
  static GameObject* Box(const char* name, Vector3 position, Vector3 size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetLocalPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
  }
};
}  // namespace

TEST_F(PhysicsContactsTest, HeadOnHitReportsApproachVelocityAndNormalsOnBothSides) {
  // The spheres have a radius of 0.5 m, so the gap between them is 3 m; closing at 10 m/s they
  // touch after 0.3 s, about 15 of the 60 steps.
  Rigidbody* left = Puck("Left", {-2, 0, 0}, {5, 0, 0});
  Rigidbody* right = Puck("Right", {2, 0, 0}, {-5, 0, 0});
  // Differs from the left sphere's layer 0, so the checks below can tell whether a collision
  // carries the other object's layer or the receiver's own.
  right->gameObject->layer = 8;
  auto* leftLog = left->gameObject->AddComponent<ContactLog>();
  auto* rightLog = right->gameObject->AddComponent<ContactLog>();
  PhysicsSteps(60);
  ASSERT_EQ(leftLog->collisions.size(), 1u);
  ASSERT_EQ(rightLog->collisions.size(), 1u);
  const Collision& l = leftLog->collisions[0];
  const Collision& r = rightLog->collisions[0];
  // The other's velocity minus one's own, as they were before the impact.
  EXPECT_NEAR(l.relativeVelocity.x, -10.0f, 1e-4f);
  // Seen from the right sphere: 5 - (-5) = 10, the mirror image of the left one's -5 - 5 = -10.
  EXPECT_NEAR(r.relativeVelocity.x, 10.0f, 1e-4f);
  EXPECT_NEAR(l.relativeVelocity.y, 0.0f, 1e-6f);
  EXPECT_EQ(l.gameObject.Get(), right->gameObject);
  EXPECT_EQ(l.rigidbody.Get(), right);
  EXPECT_EQ(l.layer, 8);
  EXPECT_EQ(r.layer, 0);
  ASSERT_GE(l.ContactCount(), 1);
  ASSERT_GE(r.ContactCount(), 1);
  // Normals point from the other towards the receiver.
  EXPECT_NEAR(l.GetContact(0).normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(r.GetContact(0).normal.x, 1.0f, 1e-3f);
  // Equal speeds from equal distances make the spheres meet at the origin.
  EXPECT_NEAR(l.GetContact(0).point.x, 0.0f, 0.1f);
  EXPECT_EQ(l.GetContact(0).thisCollider.Get(), left->GetComponent<Collider>());
  EXPECT_EQ(r.GetContact(0).otherCollider.Get(), left->GetComponent<Collider>());
  // Equal masses swap velocities; they separate rather than stick.
  EXPECT_LT(left->velocity.x, 0.5f);
  EXPECT_GT(right->velocity.x, -0.5f);
}

// The parameter is the name of a collider type, which the test hands to AddComponent as a string.
class PhysicsRestingTest : public PhysicsContactsTest, public ::testing::WithParamInterface<const char*> {};

// Dropped 1.5 m onto the ground, then left lying (or sliding) there for 5 s.
TEST_P(PhysicsRestingTest, ContactReportsEnterOnceWithTheUpwardNormal) {
  // Its top is at y = 0.5, and it reaches 25 m to either side, so a body sliding at 1 m/s for 5 s
  // cannot run off the edge.
  GameObject* ground = Box("Ground", {0, 0, 0}, {50, 1, 50}, false);
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* go = GameObject::Create("Body");
  go->transform->SetLocalPosition({0, 3, 0});
  go->AddComponent(GetParam());
  auto* body = go->AddComponent<Rigidbody>();
  body->velocity = {1, 0, 0};  // slides once down
  auto* bodyLog = go->AddComponent<ContactLog>();
  PhysicsSteps(250);
  // The contact lasts for many steps, also while the body slides, yet it must count as a single
  // enter.
  ASSERT_EQ(bodyLog->collisions.size(), 1u);
  ASSERT_EQ(groundLog->collisions.size(), 1u);
  const Collision& hit = bodyLog->collisions[0];
  for (const ContactPoint& p : hit.contacts) EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
  // Positive because it is the other's velocity minus one's own: the ground's 0 minus a downward
  // speed.
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // fell about 1.5 m: about 5.4 m/s
  EXPECT_FALSE(hit.rigidbody);              // the ground is static
  EXPECT_EQ(groundLog->collisions[0].rigidbody.Get(), body);
  EXPECT_LT(body->transform->Position().y, 1.6f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsRestingTest, ::testing::Values("SphereCollider", "BoxCollider", "CapsuleCollider"),
                         [](const auto& test) { return ParamName(test.param); });

// The parameter is true for a kinematic car moved by MovePosition and false for a dynamic one
// carried by its velocity.
class PhysicsTriggerTest : public PhysicsContactsTest, public ::testing::WithParamInterface<bool> {};

// The mover crosses a 2 m gate at 5 m/s: its front reaches the gate after 35 steps and its
// back leaves it after 65.
TEST_P(PhysicsTriggerTest, TriggerReportsEnterAndExitOnceEachOnBothSidesWithoutDeflecting) {
  bool kinematic = GetParam();
  GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  Rigidbody* car = Puck("Car", {-5, 0, 0}, {5, 0, 0});
  car->isKinematic = kinematic;
  auto* carLog = car->gameObject->AddComponent<ContactLog>();
  for (int i = 1; i <= 100; ++i) {
    // The same path as the dynamic car's: 0.1 m per step from -5, so both are at x = 5 after step
    // 100.
    if (kinematic) car->MovePosition({-5 + 0.1f * i, 0, 0});
    PhysicsSteps(1);
    // Step 40 lies between the entry at 35 and the exit at 65, so an exit reported too early would
    // show here.
    if (i == 40) {
      EXPECT_EQ(gateLog->triggers, (std::vector<std::string>{"enter Car"}));
    }
  }
  EXPECT_EQ(gateLog->triggers, (std::vector<std::string>{"enter Car", "exit Car"}));
  EXPECT_EQ(carLog->triggers, (std::vector<std::string>{"enter Gate", "exit Gate"}));
  EXPECT_TRUE(gateLog->collisions.empty());
  // Had the gate pushed back, the car would have lost speed, fallen short of x = 5 or left the
  // line y = 0.
  EXPECT_NEAR(car->velocity.x, 5.0f, 1e-3f);
  EXPECT_NEAR(car->transform->Position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(car->transform->Position().y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Movers, PhysicsTriggerTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Kinematic" : "Dynamic"; });

// Two kinematic solids never meet, but a trigger carried by a kinematic body still hears a
// kinematic car pass through it.
TEST_F(PhysicsContactsTest, TriggerOnAKinematicBodyHearsAKinematicCarPass) {
  GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  // This is the difference from the gate in the test above, which has no body.
  gate->AddComponent<Rigidbody>()->isKinematic = true;
  auto* gateLog = gate->AddComponent<ContactLog>();
  Rigidbody* car = Puck("Car", {-5, 0, 0}, {0, 0, 0});
  car->isKinematic = true;
  for (int i = 1; i <= 100; ++i) {
    car->MovePosition({-5 + 0.1f * i, 0, 0});
    PhysicsSteps(1);
  }
  EXPECT_EQ(gateLog->triggers, (std::vector<std::string>{"enter Car", "exit Car"}));
  EXPECT_TRUE(gateLog->collisions.empty());
}

TEST_F(PhysicsContactsTest, DisabledTriggerForgetsTheOverlapWithoutAnExit) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Puck("Car", {0, 0, 0}, {0, 0, 0});
  PhysicsSteps(2);
  ASSERT_EQ(zoneLog->triggers, (std::vector<std::string>{"enter Car"}));
  // Disabling drops the remembered pair silently. Since it is forgotten, enabling the collider
  // over the same motionless car counts as a new entry, which gives two enters and no exit.
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  PhysicsSteps(2);
  zone->GetComponent<BoxCollider>()->SetEnabled(true);
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->triggers, (std::vector<std::string>{"enter Car", "enter Car"}));
}

// Holds the setting and the outcome expected from it: a ball whose layer is ignored falls through
// the ground instead of landing.
struct LayerCase {
  bool ignore;
  bool lands;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << (c.ignore ? "layers ignored" : "layers colliding"); }

class PhysicsLayerTest : public PhysicsContactsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, IgnoredLayerPairPassesThroughWithoutContacts) {
  GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
  ground->layer = 9;
  Rigidbody* ball = Puck("Ball", {0, 2, 0}, {0, 0, 0});
  ball->useGravity = true;
  ball->gameObject->layer = 8;
  auto* log = ball->gameObject->AddComponent<ContactLog>();
  Physics::IgnoreLayerCollision(8, 9, GetParam().ignore);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), GetParam().ignore);
  // The ball needs to fall 1 m to rest at y = 1, which takes under half a second. In these 1.5 s a
  // ball that meets nothing falls about 11 m, so the 0.9 limit separates the two outcomes clearly.
  PhysicsSteps(75);
  EXPECT_EQ(ball->transform->Position().y > 0.9f, GetParam().lands);
  EXPECT_EQ(log->collisions.size(), GetParam().lands ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Matrix, PhysicsLayerTest, ::testing::Values(LayerCase{true, false}, LayerCase{false, true}),
                         [](const auto& test) { return test.param.ignore ? "Ignored" : "Colliding"; });

TEST_F(PhysicsContactsTest, IgnoringLayersWhileTouchingStopsThePushAtOnce) {
  GameObject* ground = Box("Ground", {0, 0, 0}, {10, 1, 10}, false);
  ground->layer = 9;
  // Starts at rest on the ground: the top is at 0.5 and the radius is 0.5.
  Rigidbody* ball = Puck("Ball", {0, 1, 0}, {0, 0, 0});
  ball->useGravity = true;
  PhysicsSteps(50);
  ASSERT_NEAR(ball->transform->Position().y, 1.0f, 0.02f);
  // The pair is already in contact, so the change must also end an existing contact, not just keep
  // new ones from forming. One second of free fall then takes the ball well below 0.
  Physics::IgnoreLayerCollision(0, 9);
  PhysicsSteps(50);
  EXPECT_LT(ball->transform->Position().y, 0.0f);
}

TEST_F(PhysicsContactsTest, LayerMatrixRefusesLayersOutOfRange) {
  // One past the last layer, 31: the call is refused with a log message.
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_TRUE(Logged("layers must be 0..31"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 31));
  // The last cell of the matrix, a layer paired with itself, is still valid.
  Physics::IgnoreLayerCollision(31, 31);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 31));
}

TEST_F(PhysicsContactsTest, ColliderOnAChildReportsToTheChildAndTheBodysObject) {
  Rigidbody* car = Puck("Car", {-3, 0, 0}, {5, 0, 0});
  // Removed at once, so the bumper's box is the body's sole shape and the hit can come from
  // nowhere else.
  Object::DestroyImmediate(car->GetComponent<SphereCollider>());
  GameObject* bumper = GameObject::Create("Bumper");
  // With false the bumper keeps its local pose, which puts it at the car's own position. Having no
  // Rigidbody, it becomes part of the car's body.
  bumper->transform->SetParent(car->transform, false);
  bumper->AddComponent<BoxCollider>();
  auto* carLog = car->gameObject->AddComponent<ContactLog>();
  auto* bumperLog = bumper->AddComponent<ContactLog>();
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 5, 5}, false);
  // Unhindered, 40 steps would carry the car 4 m to x = 1. The wall's near face is at -0.5 and the
  // bumper reaches 0.5 ahead, so the car must stop near -1.
  PhysicsSteps(40);
  ASSERT_EQ(carLog->collisions.size(), 1u);
  ASSERT_EQ(bumperLog->collisions.size(), 1u);
  EXPECT_EQ(carLog->collisions[0].gameObject.Get(), wall);
  EXPECT_LT(car->transform->Position().x, -0.9f);  // stopped by the wall
}

TEST_F(PhysicsContactsTest, HookExceptionIsLoggedAndOtherReceiversStillHear) {
  Rigidbody* left = Puck("Left", {-1.5f, 0, 0}, {5, 0, 0});
  Rigidbody* right = Puck("Right", {1.5f, 0, 0}, {-5, 0, 0});
  auto* thrower = left->gameObject->AddComponent<ContactLog>();
  thrower->throwOnCollision = true;
  // A second receiver on the same object as the thrower; together with the one on the other sphere
  // it shows that the exception ends just the hook that threw it.
  auto* second = left->gameObject->AddComponent<ContactLog>();
  auto* other = right->gameObject->AddComponent<ContactLog>();
  Seconds(0.5);  // through the engine's own frame
  EXPECT_TRUE(Logged("OnCollisionEnter: bumper fell off"));
  EXPECT_EQ(second->collisions.size(), 1u);
  EXPECT_EQ(other->collisions.size(), 1u);
}

namespace {
// Destroys the object it hits while contacts are still being reported. The reference is tested
// first because that object may already be gone.
class Wrecker : public Component {
 public:
  void OnCollisionEnter(Collision& c) override {
    if (c.gameObject) Object::DestroyImmediate(c.gameObject.Get());
  }
};
}  // namespace

TEST_F(PhysicsContactsTest, DestroyingTheOtherObjectInsideTheHookIsSafe) {
  Rigidbody* left = Puck("Left", {-1.5f, 0, 0}, {5, 0, 0});
  Rigidbody* right = Puck("Right", {1.5f, 0, 0}, {-5, 0, 0});
  left->gameObject->AddComponent<Wrecker>();
  auto* rightLog = right->gameObject->AddComponent<ContactLog>();
  // Turns false once the component is destroyed. The raw pointer cannot tell, and must not be used
  // after the steps.
  Ref<ContactLog> rightRef(rightLog);
  PhysicsSteps(30);
  EXPECT_FALSE(rightRef);
  // The destroyed sphere's body must have left the world too, leaving the left one.
  EXPECT_EQ(engine->Physics().BodyCount(), 1);
  PhysicsSteps(30);  // and the world goes on without it
  EXPECT_EQ(engine->Physics().BodyCount(), 1);
  EXPECT_TRUE(left->IsActiveAndEnabled());
}
