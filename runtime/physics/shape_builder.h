#pragma once
// Turns a collider into a Bullet shape placed in the frame of the object that owns the
// collision object (the body's object, or the collider's own object when it stands alone).

#include <cstring>
#include <memory>
#include <btBulletDynamicsCommon.h>
#include "platform/engine/math.h"

class Collider;
class Transform;

class ShapeBuilder {
 public:
  // Everything a built shape depends on; a collider whose signature changed is rebuilt.
  // Signatures compare by their bits: equal bits give the very same shape, and one holding a
  // NaN (a collider with a broken size) still equals itself, so it is not rebuilt for nothing.
  struct Signature {
    int kind = 0;          // 0 box, 1 sphere, 2 capsule along x, 3 along y, 4 along z
    Vector3 dims;          // box: half extents; sphere: (radius); capsule: (radius, half cylinder)
    Vector3 position;      // shape centre in the owner's frame, metres
    Quaternion rotation;   // shape orientation in the owner's frame
    bool operator==(const Signature& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
    // The same kind and size, wherever it sits.
    bool SameForm(const Signature& o) const {
      return kind == o.kind && std::memcmp(&dims, &o.dims, sizeof dims) == 0;
    }
  };
  // The collider classes a shape is made for; Other makes the empty box of an unknown one.
  enum class Type { Other, Box, Sphere, Capsule };

  // Looks the class up with a cast per class; a collider keeps its class for life.
  static Type TypeOf(const Collider& collider);
  // `owner` is the transform of the object whose pose places the collision object: the
  // collider's own or one of its parents. Then the signature depends on the collider's
  // values, on the local values of its transform and of its parents below `owner`, and on
  // the scales of `owner` and its parents, nothing else.
  static Signature Describe(const Collider& collider, Type type, const Transform& owner);
  static std::unique_ptr<btCollisionShape> Build(const Signature& signature);
};
