#pragma once
// The broadphase walk of a ray query, in place of btCollisionWorld::rayTest. Collision
// objects made only of boxes (cars, road, rails: nearly all of them) are met with an exact
// slab test in each box's frame, far cheaper than Bullet's general convex cast; any other
// shape goes to Bullet's own test. Hits reach the result callback as Bullet's would: the
// child index in the shape info, each box hit nearer than the callback's closest fraction
// (a nearest-hit callback shrinks it, an all-hits one keeps it at 1), in the order found.

#include <btBulletDynamicsCommon.h>

class RayQuery : public btBroadphaseRayCallback {
 public:
  RayQuery(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);
  bool process(const btBroadphaseProxy* proxy) override;

 private:
  // False when the shape is not a compound of boxes; otherwise reports its nearest box hit.
  bool TestBoxes(const btCollisionObject& object);

  btVector3 from_, to_;
  btTransform fromTransform_, toTransform_;
  btCollisionWorld::RayResultCallback& result_;
};
