/*
 * Enters a collider into the current engine's 2D physics world while it is enabled, and finds its
 * owning body as the nearest enabled one up the transform parents.
 */
#include "platform/physics2d.h"

#include "platform/engine/transform.h"
#include "runtime/core/engine.h"
#include "runtime/physics2d/physics2d_world.h"

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (const Transform* t = transform; t; t = t->Parent())
    if (Rigidbody2D* rb = t->gameObject->GetComponent<Rigidbody2D>(); rb && rb->IsEnabled()) return rb;
  return nullptr;
}

void Collider2D::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().Physics2D().Register(this);
}

void Collider2D::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().Physics2D().Unregister(this);
}
