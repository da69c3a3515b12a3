/*
 * Switches PathBlocker on when a collider tagged Player enters; other colliders, or an unset
 * PathBlocker, change nothing.
 */
#include "world/active_path_blocker.h"

#include "platform/engine/collider.h"

void ActivePathBlocker::OnTriggerEnter(Collider& other) {
  if (other.gameObject->CompareTag("Player") && PathBlocker) PathBlocker->SetActive(true);
}

void ActivePathBlocker::describe(TypeBuilder<ActivePathBlocker>& t) {
  t.field("PathBlocker", &ActivePathBlocker::PathBlocker);
}
