#pragma once
// Bullet's discrete dynamics world with continuous collision for every fast dynamic body,
// so that no body crosses a thin static or dynamic obstacle between two steps: a car at
// 400 km/h covers 2.2 m a step, more than the road rail is thick.
//
// Before the step's contacts are found, each active dynamic body that would move further
// than its PhysicsBody::sweepThreshold this step sweeps each of its convex shapes along
// that motion, unturned, through the world (SweepCallback says what counts). The nearest
// obstacle met becomes a predictive contact of the body's centre of mass with it, as far
// off as the body could still move towards it: the solver then takes from the body only
// the speed that would carry it further within the step, and the usual contacts take over
// from the next step on. The contact acts at the centre of mass, so it stops the body
// without turning it.
//
// Bullet's own continuous collision is left off (no body has a CCD motion threshold): it
// sweeps a sphere around the centre of mass of convex bodies only, which misses the cars
// (compounds whose box sits above the centre of mass) and, inscribed in a long box, meets
// an obstacle only when the box's end is far into it; nor does it know the layers.
//
// The predictive contacts live in the dispatcher until the next step's are made.

#include <btBulletDynamicsCommon.h>

class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  SweptDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration);
  ~SweptDynamicsWorld() override;

 protected:
  void createPredictiveContacts(btScalar dt) override;

 private:
  struct Hit;
  void ReleaseSweptContacts();
  void Sweep(btRigidBody& body, const btVector3& motion);
  void SweepPart(const btRigidBody& body, const btConvexShape& shape, const btTransform& pose, int child,
                 const btVector3& motion, Hit& nearest);

  btAlignedObjectArray<btPersistentManifold*> swept_;  // keeps its capacity: no allocation per step
};
