/*
 * Holds what is asked of a rigid body until it is taken up. Forces and torques are summed per
 * ForceMode until ClearPending; a kinematic body's moves are stored behind flags, while any other
 * body's go straight to its transform. Enabling and disabling register and unregister the body
 * with the current engine's physics, if there is an engine.
 */
#include "platform/engine/rigidbody.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"

namespace {
size_t Index(ForceMode mode) { return static_cast<size_t>(mode); }
}  // namespace

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
  t.field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic);
}

void Rigidbody::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().Physics().Register(this);
}

void Rigidbody::OnDisable() {
  // Dropped even without an engine, so a target set before disabling does not linger until the
  // body is enabled again.
  hasMovePosition_ = hasMoveRotation_ = false;
  if (Engine::HasCurrent()) Engine::Current().Physics().Unregister(this);
}

Vector3 Rigidbody::Position() const { return transform->Position(); }
Quaternion Rigidbody::Rotation() const { return transform->Rotation(); }

void Rigidbody::MovePosition(Vector3 worldPosition) {
  if (!isKinematic) {
    transform->SetPosition(worldPosition);
    return;
  }
  movePosition_ = worldPosition;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion worldRotation) {
  if (!isKinematic) {
    transform->SetRotation(worldRotation);
    return;
  }
  moveRotation_ = worldRotation.Normalized();
  hasMoveRotation_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  pendingLinear_[Index(mode)] += force;
  hasPending_ = true;
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  AddForce(transform->TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  pendingAngular_[Index(mode)] += torque;
  hasPending_ = true;
}

void Rigidbody::ClearPending() {
  // Relies on AddForce and AddTorque raising the flag with every sum they change.
  if (!hasPending_) return;
  for (auto& v : pendingLinear_) v = Vector3::Zero();
  for (auto& v : pendingAngular_) v = Vector3::Zero();
  hasPending_ = false;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  AddForce(force, mode);
  // The torque is the lever arm from Position() crossed with the force: (0,0,10) applied 2 along x
  // gives (0,-20,0), and a force applied at Position() itself gives none.
  AddTorque(Vector3::Cross(worldPosition - Position(), force), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity + Vector3::Cross(angularVelocity, worldPoint - Position());
}
