/*
 * Passes the start and end of a touch on to the SpinManager, with the pin's picture; without a
 * manager the touch does nothing.
 */
#include "rewards/point_collider.h"

#include "rewards/spin_manager.h"

void PointCollider::Awake() {
  if (!pointSprite) pointSprite = GetComponent<Image>();
}

void PointCollider::OnCollisionEnter2D(Collision2D& collision) {
  if (SpinManager* manager = SpinManager::Instance()) manager->HitStart(pointSprite.Get());
}

void PointCollider::OnCollisionExit2D(Collision2D& collision) {
  if (SpinManager* manager = SpinManager::Instance()) manager->HitEnd(pointSprite.Get());
}
