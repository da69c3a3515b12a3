#pragma once
// The nearest obstacle met by one convex part of a dynamic body swept along the body's
// motion over a step. It counts only what the step's contacts could push the body off:
// another static or dynamic collision object that responds to contacts, in the body's
// broadphase groups, not a part of the same body and on a layer that collides with the
// body's. A surface the part leaves or slides along (the motion not into it by more than
// `allowedPenetration`) is no obstacle: a car running along the road or the rail sweeps
// past them.

#include <btBulletDynamicsCommon.h>

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  // `from` and `to`: where the part's origin starts and would end the step.
  SweepCallback(const btCollisionObject& body, const btVector3& from, const btVector3& to, btScalar allowedPenetration);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  // The child of the obstacle's compound shape that was met, -1 for a plain shape.
  int hitChild = -1;

 private:
  const btCollisionObject& body_;
  btScalar allowedPenetration_;
};
