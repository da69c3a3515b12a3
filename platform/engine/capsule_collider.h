#pragma once
// A capsule along a local axis: the height is the full length tip to tip (never shorter
// than the diameter), the direction 0 = x, 1 = y, 2 = z.

#include "platform/engine/collider.h"

class CapsuleCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 value) { SetShapeValue(center_, value); }
  float Radius() const { return radius_; }
  void SetRadius(float value) { SetShapeValue(radius_, value); }
  float Height() const { return height_; }
  void SetHeight(float value) { SetShapeValue(height_, value); }
  int Direction() const { return direction_; }
  void SetDirection(int value) { SetShapeValue(direction_, value); }

  static void describe(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter)
        .property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};
