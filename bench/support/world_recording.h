#pragma once
// A recording of a Bullet world, step by step: every collision object's pose and velocities
// after each step. Replaying it in the same world (every kinematic and static object put
// where it was after the step, every dynamic body where it was going into it) or in a
// PlainBulletWorld makes that world do the recorded world's work with nothing of the engine
// around it: the denominators the benchmarks measure the engine against.

#include <cstddef>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include "support/plain_bullet_world.h"

class WorldRecording {
 public:
  using ObjectState = PlainBulletWorld::ObjectState;

  WorldRecording(btDiscreteDynamicsWorld& world, size_t steps);
  // Records the world as it is now; false when its objects changed since the recording
  // started (the replay then has nothing to follow).
  bool Take();
  size_t Steps() const { return states_.size() / count_ - 1; }
  const ObjectState* Start() const { return states_.data(); }
  // Steps the plain world through the recorded steps; returns the wall-clock seconds.
  double ReplayIn(PlainBulletWorld& plain, float dt) const;
  // Steps the recorded world itself through the recorded steps; returns the wall-clock seconds.
  double Replay(float dt, btVector3 gravity);

 private:
  void Put(size_t i, const ObjectState& before, const ObjectState& after, float dt, btVector3 gravity);

  btDiscreteDynamicsWorld& world_;
  size_t count_;
  std::vector<ObjectState> states_;
};
