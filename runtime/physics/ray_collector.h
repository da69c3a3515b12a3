#pragma once
// Gathers every collider a Bullet ray test crosses, filtered per collider by the layer of
// its object and by whether triggers count.

#include <cstdint>
#include <vector>
#include <btBulletDynamicsCommon.h>

class Collider;
class PhysicsBody;

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  struct Hit {
    float fraction;  // along the ray, 0 at the origin and 1 at its end
    Collider* collider;
    const PhysicsBody* body;
    btVector3 normal;  // world
  };

  RayCollector(int layerMask, bool hitTriggers);

  // Every collision object is looked at; the filtering is per collider, in addSingleResult.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  std::vector<Hit> hits;  // in the order Bullet found them

 private:
  uint32_t layerMask_;
  bool hitTriggers_;
};
