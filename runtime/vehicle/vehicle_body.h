#pragma once
// The simulation state of one car: Bullet's raycast vehicle, four wheels, built on the
// chassis body that the physics layer keeps for the car's Rigidbody. Contacts, collision
// hooks, gravity and the pose write-back therefore stay with the physics layer; this adds
// the wheels' suspension, traction, braking and steering impulses.
//
// The vehicle runs as an action of the physics world, inside its step. The physics layer
// may drop or replace the chassis body (the Rigidbody disabled, the car made kinematic);
// the action then does nothing, and the next Attach builds the vehicle again.
//
// Wheel order: 0 front left, 1 front right, 2 rear left, 3 rear right.

#include <memory>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"
#include "runtime/vehicle/wheel_raycaster.h"

class PhysicsWorld;
class VehicleController;

struct VehicleBody : public btActionInterface {
  // What the controller asks of the wheels for the next physics step.
  struct Drive {
    float engineForce = 0;     // N at the contact patches, summed over the driven wheels
    float brakeForce = 0;      // N, summed over all wheels
    float handbrakeForce = 0;  // N, summed over the rear wheels
    float steerRadians = 0;    // front wheels; positive turns right
    float grip = 1;            // tyre friction multiplier
  };

  // The raycast vehicle that Build makes for a car of `tuning`: suspension and tyres, and
  // each wheel's connection point in the chassis frame, in wheel order.
  struct Layout {
    static constexpr int kWheels = 4;
    btRaycastVehicle::btVehicleTuning tuning;
    btVector3 connection[kWheels];
    btVector3 direction{0, -1, 0}, axle{-1, 0, 0};  // chassis frame
    float restLength = 0, radius = 0, rollInfluence = 0;
  };
  static Layout LayoutOf(const VehicleController& tuning);

  VehicleBody() = default;
  ~VehicleBody() override;
  VehicleBody(const VehicleBody&) = delete;
  VehicleBody& operator=(const VehicleBody&) = delete;

  // Builds the vehicle on the physics layer's body of `rigidbody` if it is not built yet or
  // the body was replaced. False while the physics layer has no dynamic body for it yet.
  bool Attach(Rigidbody& rigidbody, const VehicleController& tuning);
  void Detach();
  bool Attached() const { return vehicle_ != nullptr; }
  void Apply(const Drive& drive, float dt);
  int WheelsOnGround() const;

  void updateAction(btCollisionWorld* world, btScalar dt) override;
  void debugDraw(btIDebugDraw*) override {}

  // Seconds until a starting engine runs; negative when the engine is not being started.
  float engineStartLeft = -1.0f;

 private:
  // The rigid body's Bullet body while it is in the world.
  btRigidBody* FindChassis() const;
  void Build(btRigidBody& chassis, const VehicleController& tuning);

  PhysicsWorld* physics_ = nullptr;           // the engine's, from the first Attach
  btDiscreteDynamicsWorld* world_ = nullptr;  // the world the action is registered with
  btRigidBody* chassis_ = nullptr;            // owned by the physics layer
  Ref<Rigidbody> rigidbody_;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};
