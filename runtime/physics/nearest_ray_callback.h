#pragma once
// The nearest hit of a Bullet ray test among the colliders a filter reports. Of hits at the
// same distance the first found wins, as the first of equal hits sorted stably would.

#include <btBulletDynamicsCommon.h>
#include "runtime/physics/ray_filter.h"

class NearestRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  NearestRayCallback(const btVector3& from, const btVector3& to, const RayFilter& filter)
      : ClosestRayResultCallback(from, to), filter_(filter) {}

  // Replaces the group test: static colliders take part in queries too.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.MayReport(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  Collider* collider = nullptr;  // of the nearest hit so far; null: no hit
  const PhysicsBody* body = nullptr;

 private:
  const RayFilter& filter_;
};
