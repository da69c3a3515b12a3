#pragma once
// The broadphase walk of a ray query, in place of btCollisionWorld::rayTest. Collision
// objects made only of boxes (cars, road, rails: nearly all of them), a plain box or a
// compound of boxes, are met with an exact slab test in each box's frame, far cheaper than
// Bullet's general convex cast; any other shape goes to Bullet's own test. Hits reach the
// result callback as Bullet's would: a compound's child index in the shape info (no shape
// info for a plain shape), each box hit nearer than the callback's closest fraction (a
// nearest-hit callback shrinks it, an all-hits one keeps it at 1), in the order found.

#include <btBulletDynamicsCommon.h>

class RayQuery : public btBroadphaseRayCallback {
 public:
  RayQuery(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);
  bool process(const btBroadphaseProxy* proxy) override;

 private:
  // False when the shape is neither a box nor a compound of boxes; otherwise reports its
  // box hits.
  bool TestBoxes(const btCollisionObject& object);
  // Reports the hit on one box placed at `place`, if any; `child` is its index in a
  // compound, negative for a plain box.
  void TestBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& place, int child);

  btVector3 from_, to_;
  btTransform fromTransform_, toTransform_;
  btCollisionWorld::RayResultCallback& result_;
};
