#pragma once
// Turns a collider into a Bullet shape placed in the frame of the object that owns the
// collision object (the body's object, or the collider's own object when it stands alone).

#include <memory>
#include <btBulletDynamicsCommon.h>
#include "platform/engine/math.h"

class Collider;
class Transform;

class ShapeBuilder {
 public:
  // Everything a built shape depends on; a collider whose signature changed is rebuilt.
  struct Signature {
    int kind = 0;          // 0 box, 1 sphere, 2 capsule along x, 3 along y, 4 along z
    Vector3 dims;          // box: half extents; sphere: (radius); capsule: (radius, half cylinder)
    Vector3 position;      // shape centre in the owner's frame, metres
    Quaternion rotation;   // shape orientation in the owner's frame
    bool operator==(const Signature&) const = default;
  };

  // `owner` is the transform of the object whose pose places the collision object.
  static Signature Describe(const Collider& collider, const Transform& owner);
  static std::unique_ptr<btCollisionShape> Build(const Signature& signature);
};
