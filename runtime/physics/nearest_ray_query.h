#pragma once
// The broadphase walk of a nearest-hit query. Collision objects made only of boxes (cars,
// road, rails: nearly all of them) are met with an exact slab test in each box's frame,
// far cheaper than Bullet's general convex cast; any other shape goes to Bullet's own test.
// Hits reach the NearestRayCallback as Bullet's would: the child index in the shape info,
// only nearer than the nearest so far, the first found winning a tie.

#include <btBulletDynamicsCommon.h>
#include "runtime/physics/nearest_ray_callback.h"

class NearestRayQuery : public btBroadphaseRayCallback {
 public:
  NearestRayQuery(const btVector3& from, const btVector3& to, NearestRayCallback& result);
  bool process(const btBroadphaseProxy* proxy) override;

 private:
  // False when the shape is not a compound of boxes; otherwise reports its nearest box hit.
  bool TestBoxes(const btCollisionObject& object);

  btVector3 from_, to_;
  btTransform fromTransform_, toTransform_;
  NearestRayCallback& result_;
};
