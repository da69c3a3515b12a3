/*
 * Finds the body a collider belongs to, and enters the collider in the current engine's physics
 * world while it is enabled.
 */
#include "platform/engine/collider.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"

Rigidbody* Collider::AttachedRigidbody() const {
  // Starts at the collider's own object, so the nearest active body wins.
  for (const Transform* t = transform; t; t = t->Parent())
    if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().Physics().Register(this);
}

void Collider::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().Physics().Unregister(this);
}
