/*
 * Enabling starts a routine that waits, then deactivates the whole object, not just this
 * component.
 */
#include "world/hide_after.h"

#include "platform/engine/game_object.h"

void HideAfter::OnEnable() { StartRoutine(HideLater()); }

Routine HideAfter::HideLater() {
  co_await RealSeconds(seconds);
  gameObject->SetActive(false);
}

void HideAfter::describe(TypeBuilder<HideAfter>& t) { t.field("seconds", &HideAfter::seconds); }
