/*
 * Compares the pairs of colliders touching after a physics step with those of the step before, and
 * sends the differences to components as enter and exit hooks. Collect must run after the step,
 * since it reads the impulses the step applied; it sorts the touches by pair and queues an event
 * for each change. Deliver sends the queued events to both sides. Events and their points pile up
 * over several Collect calls until Deliver takes them, while pairs_ carries the touching pairs
 * from one Collect to the next.
 */
#include "runtime/physics/contact_tracker.h"

#include <algorithm>
#include "platform/engine/collision.h"
#include "platform/engine/game_object.h"
#include "runtime/core/engine.h"
#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/physics_body.h"

namespace {
// Orders by the first key, then the second: (1, 9) comes before (2, 3). The sort and both binary
// searches depend on this same order.
bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

// The objects that hear about a collider's contacts: its own and its body's.
void Receivers(const Ref<Collider>& collider, const Ref<Rigidbody>& body, std::vector<Ref<Component>>& out) {
  // The receivers are copied out as Refs, because a hook may add or destroy components while the
  // list is being walked.
  out.clear();
  GameObject* first = collider ? collider->gameObject : nullptr;
  GameObject* second = body ? body->gameObject : nullptr;
  // A collider on the same object as its body gives that object once, or its components would hear
  // of the contact twice.
  for (GameObject* go : {first, second == first ? nullptr : second})
    if (go)
      for (const auto& c : go->Components()) out.emplace_back(c.get());
}
}  // namespace

void ContactTracker::GatherTouches(btCollisionDispatcher& dispatcher) {
  touches_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const PhysicsBody* body0 = PhysicsBody::Of(m->getBody0());
    const PhysicsBody* body1 = PhysicsBody::Of(m->getBody1());
    if (!body0 || !body1) continue;
    bool trigger = body0->kind == PhysicsBody::Kind::Trigger || body1->kind == PhysicsBody::Kind::Trigger;
    // Solid contacts matter only when something is pushed.
    if (!trigger && !body0->IsDynamic() && !body1->IsDynamic()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& cp = m->getContactPoint(j);
      // The solver may push solid shapes apart within the step, so a gap of 0.004 m still counts
      // if an impulse was applied. For a trigger only the distance decides.
      bool touching = cp.getDistance() <= kTouchDistance || (!trigger && cp.getAppliedImpulse() > 0);
      if (!touching) continue;
      Collider* c0 = body0->ChildAt(cp.m_index0);
      Collider* c1 = body1->ChildAt(cp.m_index1);
      if (!c0 || !c1) continue;
      Touch t;
      t.trigger = trigger;
      t.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
      t.separation = cp.getDistance();
      Vector3 normalOnB = FromBt(cp.m_normalWorldOnB);  // points from body1 towards body0
      uint64_t k0 = PhysicsBody::KeyOf(c0), k1 = PhysicsBody::KeyOf(c1);
      // With k0 = 7 and k1 = 3 the sides swap: a becomes c1, and the normal is negated so that it
      // still points from b towards a.
      if (k0 < k1) {
        t.keyA = k0, t.keyB = k1, t.a = c0, t.b = c1, t.bodyA = body0, t.bodyB = body1, t.normal = normalOnB;
      } else {
        t.keyA = k1, t.keyB = k0, t.a = c1, t.b = c0, t.bodyA = body1, t.bodyB = body0, t.normal = -normalOnB;
      }
      t.order = static_cast<int>(touches_.size());
      touches_.push_back(t);
    }
  }
  // Puts the touches of one pair next to each other, which the grouping in Collect needs.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
    if (x.keyA != y.keyA || x.keyB != y.keyB) return KeyLess(x.keyA, x.keyB, y.keyA, y.keyB);
    return x.order < y.order;
  });
}

// Room for a busy scene's contacts from the start, so that the first crashes of a run do
// not grow the buffers mid-play.
ContactTracker::ContactTracker() {
  constexpr size_t kPairs = 128, kEvents = 32, kPoints = 128;
  touches_.reserve(kPairs);
  current_.reserve(kPairs);
  pairs_.reserve(kPairs);
  events_.reserve(kEvents);
  delivering_.reserve(kEvents);
  points_.reserve(kPoints);
  deliveringPoints_.reserve(kPoints);
  receivers_.reserve(8);
  collision_.contacts.reserve(kPoints);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  GatherTouches(dispatcher);
  current_.clear();
  // The velocity is the one the body had going into the step, as the solver has already changed
  // the current one.
  auto sideOf = [](const PhysicsBody* body, Collider* c) {
    Side s;
    s.collider = c;
    s.rigidbody = body->rigidbody;
    s.velocity = body->kind == PhysicsBody::Kind::Rigid ? body->stepVelocity : Vector3::Zero();
    s.layer = c->gameObject->layer;
    return s;
  };
  // Each round takes one run of equal keys: for the pairs P, P, Q the rounds cover 0 to 2 and 2 to
  // 3, end not included.
  for (size_t i = 0; i < touches_.size();) {
    size_t end = i;
    while (end < touches_.size() && touches_[end].keyA == touches_[i].keyA && touches_[end].keyB == touches_[i].keyB) ++end;
    const Touch& t = touches_[i];
    // Appended in key order, so current_ is sorted without a sort of its own and can be searched
    // below and, as pairs_, in the next Collect.
    current_.push_back({t.keyA, t.keyB, t.trigger, t.a, t.b, t.bodyA->rigidbody, t.bodyB->rigidbody});
    auto known = std::lower_bound(pairs_.begin(), pairs_.end(), t, [](const Pair& p, const Touch& x) {
      return KeyLess(p.keyA, p.keyB, x.keyA, x.keyB);
    });
    // A pair that changed between solid and trigger counts as new and raises the enter event of
    // its new kind.
    bool wasTouching = known != pairs_.end() && known->keyA == t.keyA && known->keyB == t.keyB && known->trigger == t.trigger;
    if (!wasTouching) {
      Event e{t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, sideOf(t.bodyA, t.a), sideOf(t.bodyB, t.b)};
      // points_ may still hold the points of undelivered events, so the range starts at its
      // present end. A trigger event keeps an empty range.
      e.firstPoint = points_.size();
      if (!t.trigger)
        for (size_t k = i; k < end; ++k)
          points_.push_back({touches_[k].point, touches_[k].normal, touches_[k].separation, touches_[k].a, touches_[k].b});
      e.pointCount = points_.size() - e.firstPoint;
      events_.push_back(e);
    }
    i = end;
  }
  // Trigger pairs that stopped touching while both colliders are still in the world.
  for (const Pair& p : pairs_) {
    if (!p.trigger) continue;
    auto now = std::lower_bound(current_.begin(), current_.end(), p, [](const Pair& x, const Pair& y) {
      return KeyLess(x.keyA, x.keyB, y.keyA, y.keyB);
    });
    if (now != current_.end() && now->keyA == p.keyA && now->keyB == p.keyB) continue;
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
    // Velocity and layer keep their defaults, since Send reads them only for collisions.
    Event e{EventKind::TriggerExit, {}, {}};
    e.a.collider = a;
    e.b.collider = b;
    e.a.rigidbody = p.bodyA;
    e.b.rigidbody = p.bodyB;
    events_.push_back(e);
  }
  // Makes this step's pairs the known ones; the old list becomes scratch that the next Collect
  // clears.
  pairs_.swap(current_);
}

void ContactTracker::Send(const Event& e, bool toA, const std::vector<ContactPoint>& points) {
  const Side& self = toA ? e.a : e.b;
  const Side& other = toA ? e.b : e.a;
  Receivers(self.collider, self.rigidbody, receivers_);
  Engine& engine = Engine::Current();
  if (e.kind == EventKind::CollisionEnter) {
    Collision& collision = collision_;
    // Seen from the receiver: at 20 m/s behind a body doing 5 m/s along the same axis it gets -15.
    collision.relativeVelocity = other.velocity - self.velocity;
    collision.collider = other.collider;
    collision.rigidbody = other.rigidbody;
    collision.gameObject = other.collider ? other.collider->gameObject : nullptr;
    collision.layer = other.layer;
    collision.contacts.clear();
    for (size_t k = e.firstPoint; k < e.firstPoint + e.pointCount; ++k) {
      const ContactPoint& p = points[k];
      // Points are stored as a sees them, so for b the normal turns round and the two colliders
      // change places.
      collision.contacts.push_back(toA ? p : ContactPoint{p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
    }
    for (auto& ref : receivers_)
      if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
        engine.Guard(c, "OnCollisionEnter", [c, &collision] { c->OnCollisionEnter(collision); });
    return;
  }
  bool enter = e.kind == EventKind::TriggerEnter;
  for (auto& ref : receivers_) {
    Component* c = ref.Get();
    // Looked up again for each receiver, because the hook just called may have destroyed the other
    // collider.
    Collider* otherCollider = other.collider.Get();
    if (!c || !otherCollider || !c->IsActiveAndEnabled()) continue;
    if (enter) engine.Guard(c, "OnTriggerEnter", [c, otherCollider] { c->OnTriggerEnter(*otherCollider); });
    else engine.Guard(c, "OnTriggerExit", [c, otherCollider] { c->OnTriggerExit(*otherCollider); });
  }
}

void ContactTracker::Deliver() {
  // A nested delivery would swap the batch away under the loop below and overwrite receivers_ and
  // collision_ while Send is using them.
  if (events_.empty() || inDelivery_) return;
  inDelivery_ = true;
  // Events and points must be swapped together, as each event holds indices into the points.
  delivering_.swap(events_);
  deliveringPoints_.swap(points_);
  for (const Event& e : delivering_) {
    Send(e, true, deliveringPoints_);
    Send(e, false, deliveringPoints_);
  }
  // The next swap hands these buffers back to Collect, so old events left in them would be
  // delivered again.
  delivering_.clear();
  deliveringPoints_.clear();
  inDelivery_ = false;
}
