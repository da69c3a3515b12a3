#pragma once
// A rigid body simulated by the 3D physics world. It exists in the world while the
// component is enabled on an object active in the hierarchy; its colliders are the
// colliders on its object and on children that have no body of their own.
//
// Dynamic bodies move by velocity, gravity, forces and contacts, and write their pose to
// the transform after every physics step; moving their transform in code teleports them.
// Kinematic bodies follow their transform (or MovePosition/MoveRotation), push dynamic
// bodies and are never pushed. The centre of mass is the object's origin.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

// How AddForce/AddTorque read their argument.
enum class ForceMode {
  Force,           // newtons (or N·m), applied over the next step: mass matters
  Acceleration,    // m/s² (or rad/s²), applied over the next step: mass ignored
  Impulse,         // N·s, applied at once: mass matters
  VelocityChange,  // m/s (or rad/s), applied at once: mass ignored
};

class Rigidbody : public Component {
 public:
  // World, m/s and rad/s, read back after each step. Writing them sets a dynamic body's
  // motion for the next step; a kinematic body only reports how it moved.
  Vector3 velocity;
  Vector3 angularVelocity;
  bool useGravity = true;
  bool isKinematic = false;

 private:
  // Beside the fields above, in one cache line with them: a kinematic body moved each step
  // is read and written there alone, by whoever moves it and by the physics world's passes.
  bool hasPending_ = false;  // some force or torque was added since the last step
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;

 public:
  float mass = 1.0f;        // kg; values below 1e-4 count as 1e-4
  // Fraction of the velocity lost per second: each step v *= max(0, 1 - drag * dt),
  // applied after the step's forces and gravity are added.
  float drag = 0.0f;
  float angularDrag = 0.05f;

  Vector3 Position() const;
  Quaternion Rotation() const;
  // Kinematic bodies travel there during the next step (pushing what is in the way); a
  // dynamic body is placed there at once.
  void MovePosition(Vector3 worldPosition);
  void MoveRotation(Quaternion worldRotation);

  // Forces are gathered and applied at the next physics step; kinematic bodies ignore them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  // Linear velocity of a world point fixed to the body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Register with the physics world and leave it; final, as the world relies on every
  // registered component being unregistered before it is destroyed.
  void OnEnable() final;
  void OnDisable() final;

  static void describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class RigidbodyAccess;  // the physics world's door to the pending forces and moves
  void ClearPending();
  // Per-mode sums since the last step, linear then angular, indexed by ForceMode; all zero
  // while hasPending_ is not set.
  Vector3 pendingLinear_[4];
  Vector3 pendingAngular_[4];
  Quaternion moveRotation_;
};
