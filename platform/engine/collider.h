#pragma once
// Base of the collider shapes. A collider with no enabled Rigidbody on its object or a
// parent is static. A trigger takes part in no contact response; it reports the colliders
// that start and stop overlapping it through OnTriggerEnter/OnTriggerExit.
// Shapes are placed by their object's transform and sized by its lossy scale.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;

  // The enabled body on this object or the nearest parent, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  static void describe(TypeBuilder<Collider>& t) { t.field("isTrigger", &Collider::isTrigger); }
};
