#include "runtime/physics/nearest_ray_callback.h"

btScalar NearestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Bullet offers only hits nearer than the nearest so far.
  Collider* c = filter_.Reported(result);
  if (!c) return m_closestHitFraction;
  collider = c;
  body = filter_.BodyOf(*result.m_collisionObject);
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}
