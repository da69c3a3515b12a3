/*
 * Fills Bullet's predictive contact stage. createPredictiveContacts gives back the last step's
 * manifolds and picks the bodies that move far enough; Sweep then takes a body's convex parts
 * through SweepPart one by one, all narrowing the same Hit. What is left in it becomes one
 * manifold with one point, kept in swept_ until the next step or the world's end.
 */
#include "runtime/physics/swept_dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include "runtime/physics/physics_body.h"
#include "runtime/physics/sweep_callback.h"

struct SweptDynamicsWorld::Hit {
  btScalar fraction = 1;  // of the motion, to the obstacle
  const btCollisionObject* obstacle = nullptr;
  btVector3 point, normal;  // on the obstacle, the normal towards the body
  int child = -1, obstacleChild = -1;
};

SweptDynamicsWorld::SweptDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

// The manifolds go back to the dispatcher here, so it must outlive the world.
SweptDynamicsWorld::~SweptDynamicsWorld() { ReleaseSweptContacts(); }

void SweptDynamicsWorld::ReleaseSweptContacts() {
  for (int i = 0; i < swept_.size(); ++i) m_dispatcher1->releaseManifold(swept_[i]);
  swept_.resize(0);
}

void SweptDynamicsWorld::createPredictiveContacts(btScalar dt) {
  // Done before the early return, so switching continuous collision off still frees the last
  // step's contacts.
  ReleaseSweptContacts();
  if (!getDispatchInfo().m_useContinuous) return;
  btTransform predicted;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    const PhysicsBody* owner = PhysicsBody::Of(&body);
    // Negating the comparison also leaves out a threshold that is NaN.
    if (!owner || !(owner->sweepThreshold > 0) || !body.isActive() || body.isStaticOrKinematicObject()) continue;
    body.predictIntegratedTransform(dt, predicted);
    const btVector3 motion = predicted.getOrigin() - body.getWorldTransform().getOrigin();
    // Squares spare the root: with a threshold of 0.5, a motion of 0.6 is swept, as 0.36 exceeds
    // 0.25.
    if (motion.length2() > owner->sweepThreshold * owner->sweepThreshold) Sweep(body, motion);
  }
}

void SweptDynamicsWorld::Sweep(btRigidBody& body, const btVector3& motion) {
  Hit nearest;
  const btCollisionShape* shape = body.getCollisionShape();
  const btTransform& pose = body.getWorldTransform();
  if (shape->isConvex()) {
    SweepPart(body, *static_cast<const btConvexShape*>(shape), pose, -1, motion, nearest);
  } else if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int c = 0; c < compound->getNumChildShapes(); ++c) {
      const btCollisionShape* part = compound->getChildShape(c);
      if (part->isConvex())
        SweepPart(body, *static_cast<const btConvexShape*>(part), pose * compound->getChildTransform(c), c, motion, nearest);
    }
  }
  if (!nearest.obstacle) return;
  // The gap the body may still close this step, along the obstacle's normal.
  const btScalar distance = (motion * nearest.fraction).dot(-nearest.normal);
  btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, nearest.obstacle);
  swept_.push_back(manifold);
  const btVector3 localOnObstacle = nearest.obstacle->getWorldTransform().invXform(nearest.point);
  btManifoldPoint contact(btVector3(0, 0, 0), localOnObstacle, nearest.normal, distance);
  // The manifold keeps its own copy of the point, so the fields below are set on that copy and not
  // on `contact`. The flag marks the point as predictive, since it lies ahead of the body rather
  // than touching it.
  btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(contact, true));
  added.m_positionWorldOnA = pose.getOrigin();
  added.m_positionWorldOnB = nearest.point;
  // Without this the body could bounce off an obstacle it has not reached yet.
  added.m_combinedRestitution = 0;
  added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, nearest.obstacle);
  added.m_index0 = nearest.child;
  added.m_index1 = nearest.obstacleChild;
}

void SweptDynamicsWorld::SweepPart(const btRigidBody& body, const btConvexShape& shape, const btTransform& pose, int child,
                                   const btVector3& motion, Hit& nearest) {
  btTransform to = pose;
  to.getOrigin() += motion;
  SweepCallback result(body, pose.getOrigin(), to.getOrigin(), getDispatchInfo().m_allowedCcdPenetration);
  // Carries over the best fraction so far: once one part has met something at 0.3, the next looks
  // only for what is nearer.
  result.m_closestHitFraction = nearest.fraction;
  convexSweepTest(&shape, pose, to, result);
  // hasHit only tells that the fraction is below 1, which already holds when an earlier part has
  // met something. The second test separates a new hit from that carried-over fraction; without it
  // an empty result would overwrite the obstacle found.
  if (!result.hasHit() || !(result.m_closestHitFraction < nearest.fraction)) return;
  nearest.fraction = result.m_closestHitFraction;
  nearest.obstacle = result.m_hitCollisionObject;
  nearest.point = result.m_hitPointWorld;
  nearest.normal = result.m_hitNormalWorld.normalized();  // not zero: it faces the motion
  nearest.child = child;
  nearest.obstacleChild = result.hitChild;
}
