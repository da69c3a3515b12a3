#pragma once
// A capsule along a local axis: `height` is the full length tip to tip (never shorter than
// the diameter), `direction` 0 = x, 1 = y, 2 = z.

#include "platform/engine/collider.h"

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  static void describe(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
};
