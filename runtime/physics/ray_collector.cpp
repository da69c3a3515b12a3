#include "runtime/physics/ray_collector.h"

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "runtime/physics/physics_body.h"

RayCollector::RayCollector(int layerMask, bool hitTriggers)
    : layerMask_(static_cast<uint32_t>(layerMask)), hitTriggers_(hitTriggers) {}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  auto* body = static_cast<const PhysicsBody*>(r.m_collisionObject->getUserPointer());
  // For a compound shape Bullet names the child in the triangle index.
  int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
  Collider* c = body ? body->ChildAt(child) : nullptr;
  bool wanted = c && ((layerMask_ >> PhysicsBody::LayerOf(*c->gameObject)) & 1u) && (hitTriggers_ || !c->isTrigger);
  if (!wanted) return m_closestHitFraction;
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  hits.push_back({r.m_hitFraction, c, body, n});
  m_collisionObject = r.m_collisionObject;
  // Leaving the closest fraction at 1 keeps farther hits coming, not only nearer ones.
  return m_closestHitFraction;
}
