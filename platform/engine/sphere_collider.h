#pragma once
// A sphere, in the object's local space; the largest axis of the object's scale sizes it.

#include "platform/engine/collider.h"

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  static void describe(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>().field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
  }
};
