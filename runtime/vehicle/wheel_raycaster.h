#pragma once
// The wheel rays of one raycast vehicle. Bullet's default raycaster only reports dynamic
// rigid bodies and would hit the car's own chassis; this one reports every solid collision
// object that the chassis collides with (static road, kinematic traffic, other cars), and
// never the chassis itself or a trigger. The rays go through the physics world's query
// walk: a box (the road, rails and cars) is met by an exact slab test, which finds the hit
// Bullet's convex cast would find on a face, at a fraction of its cost.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class PhysicsWorld;

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(PhysicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  // The hit collision object (only ever compared with null by the vehicle), or null.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  const btCollisionObject& chassis_;
};
