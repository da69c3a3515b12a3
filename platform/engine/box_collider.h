#pragma once
// A box, in the object's local space (metres before the object's scale).

#include "platform/engine/collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  static void describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
  }
};
