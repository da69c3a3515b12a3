#pragma once
// Gathers every collider a Bullet ray test crosses that a filter reports.

#include <vector>
#include <btBulletDynamicsCommon.h>
#include "runtime/physics/ray_filter.h"

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  struct Hit {
    float fraction;  // along the ray, 0 at the origin and 1 at its end
    Collider* collider;
    const PhysicsBody* body;
    btVector3 normal;  // world
  };

  explicit RayCollector(const RayFilter& filter) : filter_(filter) {}

  // Replaces the group test: static colliders take part in queries too.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.MayReport(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  std::vector<Hit> hits;  // in the order Bullet found them

 private:
  const RayFilter& filter_;
};
