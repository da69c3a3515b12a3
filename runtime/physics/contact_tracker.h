#pragma once
// Turns the contact manifolds left by a physics step into the contact hooks: a collision
// pair that starts touching raises OnCollisionEnter on both sides; a trigger pair raises
// OnTriggerEnter when it starts overlapping and OnTriggerExit when it stops. A pair whose
// collider was disabled or destroyed is forgotten without an exit.
//
// Pairs are keyed by the two colliders' handles (smaller first), so the order of events is
// the same from run to run.

#include <cstdint>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "platform/engine/collider.h"
#include "platform/engine/contact_point.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"

class PhysicsBody;

class ContactTracker {
 public:
  // Within this distance (metres) two shapes count as touching; a collision point that
  // received an impulse this step also counts.
  static constexpr float kTouchDistance = 1e-3f;

  void Collect(btCollisionDispatcher& dispatcher);
  // Calls the hooks for what Collect found, through Engine::Guard.
  void Deliver();

 private:
  enum class EventKind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vector3 velocity;
    int layer = 0;
  };
  struct Touch {
    uint64_t keyA = 0, keyB = 0;  // keyA < keyB
    bool trigger = false;
    const PhysicsBody* bodyA = nullptr;
    const PhysicsBody* bodyB = nullptr;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vector3 point, normal;  // normal from b towards a
    float separation = 0;
    int order = 0;  // found order, to sort deterministically without a stable sort's buffer
  };
  struct Pair {
    uint64_t keyA = 0, keyB = 0;
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
  };
  struct Event {
    EventKind kind;
    Side a, b;
    std::vector<ContactPoint> points;  // as seen by a
  };

  void GatherTouches(btCollisionDispatcher& dispatcher);
  void Send(const Event& e, bool toA);

  std::vector<Touch> touches_;  // scratch, kept for its capacity
  std::vector<Pair> current_;   // scratch
  std::vector<Pair> pairs_;     // touching after the last step, sorted by key
  std::vector<Event> events_;
};
