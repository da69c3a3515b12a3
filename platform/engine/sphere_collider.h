#pragma once
// A sphere, in the object's local space; the largest axis of the object's scale sizes it.

#include "platform/engine/collider.h"

class SphereCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 value) { SetShapeValue(center_, value); }
  float Radius() const { return radius_; }
  void SetRadius(float value) { SetShapeValue(radius_, value); }

  static void describe(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>()
        .property("center", &SphereCollider::Center, &SphereCollider::SetCenter)
        .property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};
