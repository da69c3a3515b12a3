/*
 * Decides in two stages what a ray query reports: MayReport turns away a whole collision object
 * before its shapes are tested, then Reported judges the one collider that was hit. Both go
 * through BodyOf and Wanted, so they apply the same world, layer and trigger rules.
 */
#include "runtime/physics/ray_filter.h"

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "runtime/physics/physics_body.h"

const PhysicsBody* RayFilter::BodyOf(const btCollisionObject& object) const {
  const PhysicsBody* body = PhysicsBody::Of(&object);
  return body && body->world == world_ ? body : nullptr;
}

bool RayFilter::Wanted(const Collider& c) const {
  return ((layerMask_ >> PhysicsBody::LayerOf(*c.gameObject)) & 1u) && (hitTriggers_ || !c.IsTrigger());
}

bool RayFilter::MayReport(const btCollisionObject& object) const {
  const PhysicsBody* body = BodyOf(object);
  if (!body) return false;
  // One wanted collider lets the whole object through; hits on its unwanted children are dropped
  // later by Reported.
  for (const PhysicsBody::Watch& w : body->watches)
    if (Wanted(*w.collider)) return true;
  return false;
}

Collider* RayFilter::Reported(const btCollisionWorld::LocalRayResult& r) const {
  const PhysicsBody* body = BodyOf(*r.m_collisionObject);
  // For a compound shape Bullet names the child in the triangle index.
  int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
  Collider* c = body ? body->ChildAt(child) : nullptr;
  return c && Wanted(*c) ? c : nullptr;
}
