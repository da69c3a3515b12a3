/*
 * Holds a box's centre and size behind setters that raise the shape version, which tells the
 * physics world to rebuild.
 */
#pragma once
// A box, in the object's local space (metres before the object's scale).

#include "platform/engine/collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  // Writing an equal value still counts as a new version.
  void SetCenter(Vector3 value) { SetShapeValue(center_, value); }
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 value) { SetShapeValue(size_, value); }

  static void describe(TypeBuilder<BoxCollider>& t) {
    // Bound to setters, not fields, so reflected writes are counted too.
    t.base<Collider>()
        .property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .property("size", &BoxCollider::Size, &BoxCollider::SetSize);
  }

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};
