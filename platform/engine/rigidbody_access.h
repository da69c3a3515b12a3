#pragma once
// The runtime's door to what a Rigidbody gathers between physics steps: the forces and
// kinematic moves its callers asked for, which the physics world takes at each step. Only
// an implementation of the physics world uses it; game code talks to the Rigidbody itself
// (AddForce, MovePosition, ...) and never through this class, which tools/check-layers
// refuses outside runtime/.
//
// The sums are per ForceMode, linear then angular, indexed by the mode; all zero while
// HasPending is false.

#include <cstddef>
#include "platform/engine/rigidbody.h"

class RigidbodyAccess {
 public:
  static bool HasPending(const Rigidbody& rb) { return rb.hasPending_; }
  static const Vector3& PendingLinear(const Rigidbody& rb, ForceMode mode) { return rb.pendingLinear_[Index(mode)]; }
  static const Vector3& PendingAngular(const Rigidbody& rb, ForceMode mode) { return rb.pendingAngular_[Index(mode)]; }
  // Forgets the gathered forces, as a step that applied them (or a kinematic body) does.
  static void ClearPending(Rigidbody& rb) { rb.ClearPending(); }

  // The pose a kinematic body was asked to travel to in the next step, where given.
  static const Vector3* MovePosition(const Rigidbody& rb) { return rb.hasMovePosition_ ? &rb.movePosition_ : nullptr; }
  static const Quaternion* MoveRotation(const Rigidbody& rb) { return rb.hasMoveRotation_ ? &rb.moveRotation_ : nullptr; }
  static void ClearMoves(Rigidbody& rb) { rb.hasMovePosition_ = rb.hasMoveRotation_ = false; }

 private:
  static size_t Index(ForceMode mode) { return static_cast<size_t>(mode); }
};
