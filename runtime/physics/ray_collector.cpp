#include "runtime/physics/ray_collector.h"

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  Collider* c = filter_.Reported(r);
  if (!c) return m_closestHitFraction;
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  hits.push_back({r.m_hitFraction, c, filter_.BodyOf(*r.m_collisionObject), n});
  m_collisionObject = r.m_collisionObject;
  // Leaving the closest fraction at 1 keeps farther hits coming, not only nearer ones.
  return m_closestHitFraction;
}
