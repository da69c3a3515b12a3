/*
 * Snapshots of the world lie back to back in one flat array: object i of snapshot k is at k *
 * count_ + i, where i is its index in the world's own object array. The first Take has to come
 * before the first step. Both replays walk pairs of neighbouring snapshots and treat the earlier
 * one as the state going into the step.
 */
#include "support/world_recording.h"

#include <chrono>

WorldRecording::WorldRecording(btDiscreteDynamicsWorld& world, size_t steps)
    : world_(world), count_(static_cast<size_t>(world.getNumCollisionObjects())) {
  // One snapshot more than the steps, for the starting state: 1200 steps of 50 objects need 60050
  // entries.
  states_.reserve((steps + 1) * count_);
}

bool WorldRecording::Take() {
  if (static_cast<size_t>(world_.getNumCollisionObjects()) != count_) return false;
  for (size_t i = 0; i < count_; ++i) {
    btCollisionObject* o = world_.getCollisionObjectArray()[static_cast<int>(i)];
    btRigidBody* rb = btRigidBody::upcast(o);
    states_.push_back({o->getWorldTransform(), rb ? rb->getLinearVelocity() : btVector3(0, 0, 0),
                       rb ? rb->getAngularVelocity() : btVector3(0, 0, 0)});
  }
  return true;
}

[[gnu::noinline]] double WorldRecording::ReplayIn(PlainBulletWorld& plain, float dt) const {
  auto start = std::chrono::steady_clock::now();
  for (size_t k = 1; k <= Steps(); ++k) plain.Step(&states_[(k - 1) * count_], &states_[k * count_], dt);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[gnu::noinline]] double WorldRecording::Replay(float dt, btVector3 gravity) {
  auto start = std::chrono::steady_clock::now();
  for (size_t k = 1; k <= Steps(); ++k) {
    for (size_t i = 0; i < count_; ++i) Put(i, states_[(k - 1) * count_ + i], states_[k * count_ + i], dt, gravity);
    // With zero substeps Bullet advances by dt exactly once, without accumulating or interpolating
    // time.
    world_.stepSimulation(dt, 0, dt);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WorldRecording::Put(size_t i, const ObjectState& before, const ObjectState& after, float dt, btVector3 gravity) {
  btCollisionObject* o = world_.getCollisionObjectArray()[static_cast<int>(i)];
  btRigidBody* rb = btRigidBody::upcast(o);
  if (o->isKinematicObject()) {
    o->setWorldTransform(after.pose);
  } else if (o->isStaticObject()) {
    if (o->getWorldTransform() == after.pose) return;
    o->setWorldTransform(after.pose);
    // Gives the broadphase the moved object's new box.
    world_.updateSingleAabb(o);
  } else if (rb) {
    rb->setCenterOfMassTransform(before.pose);
    // One step of gravity goes in as velocity: -9.81 over 1/60 s adds -0.1635.
    rb->setLinearVelocity(before.linear + gravity * dt);
    rb->setAngularVelocity(before.angular);
  }
}
