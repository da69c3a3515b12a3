#pragma once
// A world of Bullet alone, set up as Bullet's own examples set one up, holding the same
// bodies as a given world: the reference that the engine's physics is measured against.
//
// Every box is a plain btBoxShape with Bullet's default margin. Static objects are rigid
// bodies of mass zero, which Bullet keeps asleep, and the world updates the bounds of
// active objects only. Kinematic objects are moved through their motion states. A dynamic
// body whose shapes sit off its centre of mass gets a compound shape, as the examples' cars
// do; a dynamic body marked as a car gets Bullet's raycast vehicle with the default ray
// caster. Default collision configuration, broadphase and solver; one fixed step of dt.
//
// The bodies follow a recording of the given world: before each step every kinematic and
// static body is put where the recorded object was after that step (a static one only when
// it moved), and every dynamic body where it was going into it, with its velocities then.
// The reference world thus does the recorded world's work: the same bodies moving the same
// way, the same pairs, the same wheel rays.

#include <memory>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

class PlainBulletWorld {
 public:
  // One collision object's state after a step, as recorded from the given world.
  struct ObjectState {
    btTransform pose;
    btVector3 linear, angular;
  };
  // The raycast vehicle for the car: its chassis (a dynamic object of the given world) and
  // its wheels, as the engine builds them.
  struct Car {
    const btCollisionObject* chassis = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<btVector3> connections;  // chassis frame, front wheels first
    btVector3 direction, axle;
    float restLength = 0, radius = 0, rollInfluence = 0, engineForce = 0;
  };

  // Copies the bodies of `source` (their shapes, masses and kinds), placed as `start` has
  // them (one state per object of the source, in its order), with Bullet applying `gravity`.
  PlainBulletWorld(const btCollisionWorld& source, const ObjectState* start, const Car& car, const btVector3& gravity);
  ~PlainBulletWorld();
  PlainBulletWorld(const PlainBulletWorld&) = delete;
  PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

  // Puts the bodies where `before` and `after` (one state per object of the source, in its
  // order) have them and steps by dt.
  void Step(const ObjectState* before, const ObjectState* after, float dt);
  // Wheel rays that met the ground, summed over the steps so far.
  long WheelContacts() const { return wheelContacts_; }
  int BodyCount() const { return world_->getNumCollisionObjects(); }

 private:
  // A body of this world made for one shape of an object of the source.
  struct Body {
    size_t source;          // index of the object in the source
    btTransform offset;     // the body's frame in the source object's frame
    btRigidBody* rigid;     // owned by bodies_
    bool isStatic, isKinematic;
  };
  void Add(const btCollisionObject& object, size_t index, const btTransform& pose);
  btCollisionShape* Copy(const btCollisionShape& shape);
  btRigidBody& AddBody(const btCollisionObject& object, size_t index, const btTransform& pose, const btTransform& offset,
                       btCollisionShape* shape);
  void AddVehicle(btRigidBody& chassis, const Car& car);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates_;
  std::vector<std::unique_ptr<btRigidBody>> rigidBodies_;
  std::vector<Body> bodies_;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  long wheelContacts_ = 0;
};
