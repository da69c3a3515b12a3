#include "runtime/physics/sweep_callback.h"

#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world.h"

SweepCallback::SweepCallback(const btCollisionObject& body, const btVector3& from, const btVector3& to,
                             btScalar allowedPenetration)
    : ClosestConvexResultCallback(from, to), body_(body), allowedPenetration_(allowedPenetration) {
  const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
  m_collisionFilterGroup = proxy->m_collisionFilterGroup;
  m_collisionFilterMask = proxy->m_collisionFilterMask;
}

bool SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (other == &body_ || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
  if (!other->hasContactResponse() || !body_.checkCollideWith(other) || !other->checkCollideWith(&body_)) return false;
  // A kinematic body already stands where it ends the step, so the gap to it is not the gap
  // the step closes; traffic is long and slow next to a car, and its usual contacts do.
  if (other->isKinematicObject()) return false;
  // The world's own filter, which the broadphase does not know of (see PhysicsWorld::Interact).
  const PhysicsBody* a = PhysicsBody::Of(&body_);
  const PhysicsBody* b = PhysicsBody::Of(other);
  return !a || !b || a->world->Interact(*a, *b);
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
  const btCollisionObject* other = result.m_hitCollisionObject;
  btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : other->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_) return 1;
  const btCollisionWorld::LocalShapeInfo* part = result.m_localShapeInfo;
  hitChild = other->getCollisionShape()->isCompound() && part && part->m_shapePart == -1 ? part->m_triangleIndex : -1;
  return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}
