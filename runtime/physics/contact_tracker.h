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
#include "platform/engine/collision.h"
#include "platform/engine/contact_point.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"

class PhysicsBody;

class ContactTracker {
 public:
  // Within this distance (metres) two shapes count as touching; a collision point that
  // received an impulse this step also counts.
  static constexpr float kTouchDistance = 1e-3f;

  ContactTracker();
  void Collect(btCollisionDispatcher& dispatcher);
  // Calls the hooks for what Collect found, through Engine::Guard. A call made from inside
  // a hook returns at once; what it would deliver waits for the next call.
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
    size_t firstPoint = 0, pointCount = 0;  // in points_, as seen by a
  };

  void GatherTouches(btCollisionDispatcher& dispatcher);
  void Send(const Event& e, bool toA, const std::vector<ContactPoint>& points);

  // Every buffer keeps its capacity from step to step, so that contacts that come and go
  // in steady play allocate nothing.
  std::vector<Touch> touches_;  // scratch
  std::vector<Pair> current_;   // scratch
  std::vector<Pair> pairs_;     // touching after the last step, sorted by key
  std::vector<Event> events_;   // found by Collect, not yet delivered
  std::vector<ContactPoint> points_;  // of events_
  // The batch being delivered, swapped with the two above so that hooks never see them move.
  std::vector<Event> delivering_;
  std::vector<ContactPoint> deliveringPoints_;
  bool inDelivery_ = false;
  std::vector<Ref<Component>> receivers_;  // scratch of Send
  Collision collision_;                    // scratch of Send: what OnCollisionEnter gets
};
