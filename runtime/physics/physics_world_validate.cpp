// PhysicsWorld::Validate: the world's bookkeeping, checked against what the rest of the
// world takes for granted. Kept apart from the stepping code, which it must not slow.

#include "platform/engine/check.h"
#include "platform/engine/rigidbody_access.h"
#include "runtime/physics/physics_world.h"

// Walks bodies_ once, counting the rigid bodies and those with a non-zero group, then holds the
// two counts against rigid_ and Bullet's own list, and last looks at the registered rigidbodies.
// Checks that a changed registration could upset wait until registrationsChanged_ is clear.
void PhysicsWorld::Validate() const {
  // Equal sizes alone do not prove a match. Together with the lookup in the loop, where each
  // body's key must lead to that very body, they rule out a leftover entry and two bodies sharing
  // a key.
  REDLINE_CHECK(byKey_.size() == bodies_.size(), "every body is indexed by its key, once");
  size_t rigid = 0;
  int inWorld = 0;
  for (const auto& owned : bodies_) {
    const PhysicsBody& body = *owned;
    auto found = byKey_.find(body.key);
    REDLINE_CHECK(found != byKey_.end() && found->second == &body, "a body's key leads back to it");
    REDLINE_CHECK(body.world == this, "a body belongs to the world that holds it");
    REDLINE_CHECK(body.signatures.size() == body.children.size() && body.watches.size() == body.children.size(),
                  "a body's signatures and watches run parallel to its children");
    if (body.compound)
      REDLINE_CHECK(body.compound->getNumChildShapes() == static_cast<int>(body.children.size()),
                    "child i of a body's compound is the shape of children[i]");
    if (body.IsPlain())
      REDLINE_CHECK(body.children.size() == 1 && body.childShapes.size() == 1 &&
                        body.collisionObject->getCollisionShape() == body.childShapes[0].get(),
                    "a plain body carries the shape of its one collider");
    // modeKinematic, not the Rigidbody: that may be gone while a registration is pending.
    if (body.kind == PhysicsBody::Kind::Rigid && !body.modeKinematic)
      REDLINE_CHECK(!body.offsetSet, "a dynamic body's collision object sits at its origin");
    if (body.kind == PhysicsBody::Kind::Rigid) {
      REDLINE_CHECK(body.ownerKey == body.key, "a rigid body moves with itself");
      // rigid_ is rebuilt by Reconcile; until then a registration change may leave it behind.
      if (!registrationsChanged_)
        REDLINE_CHECK(rigid < rigid_.size() && rigid_[rigid] == &body, "rigid_ lists the rigid bodies in body order");
      // Counts only rigid bodies, so it is also the place the next one must have in rigid_: for
      // bodies rigid, other, rigid, the third is compared with rigid_[1].
      ++rigid;
    }
    if (body.group != 0) {
      REDLINE_CHECK(body.collisionObject && PhysicsBody::Of(body.collisionObject.get()) == &body,
                    "a body in the world carries its collision object, which leads back to it");
      ++inWorld;
    }
  }
  // The loop has matched the first `rigid` entries, so equal counts leave no extra ones at the
  // end.
  if (!registrationsChanged_) REDLINE_CHECK(rigid == rigid_.size(), "rigid_ holds no body that is gone");
  REDLINE_CHECK(world_->getNumCollisionObjects() == inWorld, "Bullet holds exactly the bodies added to it");
  for (const auto& ref : rigidbodies_) {
    const Rigidbody* rb = ref.Get();
    if (!rb) continue;
    // Rigidbody::ClearPending returns at once when nothing is pending, so a sum left non-zero here
    // would stay and join the next force added.
    if (!RigidbodyAccess::HasPending(*rb)) {
      for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange})
        REDLINE_CHECK(RigidbodyAccess::PendingLinear(*rb, mode) == Vector3::Zero() &&
                          RigidbodyAccess::PendingAngular(*rb, mode) == Vector3::Zero(),
                      "the pending force sums are zero while no force is pending");
    }
    if (!registrationsChanged_)
      REDLINE_CHECK(byKey_.count(PhysicsBody::KeyOf(rb)) == 1, "a registered rigid body has its collision object");
  }
}
