#pragma once
// Which colliders a ray query reports: those whose own object's layer is in the mask, and
// triggers only when asked for. Shared by the nearest-hit and the all-hits queries.
//
// Used only while the world has no registration pending (a query refreshes first when it
// has), so the bodies' colliders are alive; a hit is still mapped to its collider through
// the child's handle.

#include <cstdint>
#include <btBulletDynamicsCommon.h>

class Collider;
class PhysicsBody;
class PhysicsWorld;

class RayFilter {
 public:
  RayFilter(const PhysicsWorld& world, int layerMask, bool hitTriggers)
      : world_(&world), layerMask_(static_cast<uint32_t>(layerMask)), hitTriggers_(hitTriggers) {}

  // Whether any collider of the collision object may be reported; looked at before its
  // shapes are tested.
  bool MayReport(const btCollisionObject& object) const;
  // The collider a hit on the collision object names, or null when it is not reported.
  Collider* Reported(const btCollisionWorld::LocalRayResult& result) const;
  // The body of a collision object of this filter's world, or null.
  const PhysicsBody* BodyOf(const btCollisionObject& object) const;

 private:
  bool Wanted(const Collider& collider) const;

  const PhysicsWorld* world_;
  uint32_t layerMask_;  // bit n: layer n is reported
  bool hitTriggers_;
};
