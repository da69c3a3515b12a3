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
  // The collider classes a shape is made for; Other makes the empty box of an unknown one.
  enum class Type { Other, Box, Sphere, Capsule };
  // A collider's own values that its signature depends on, as written in its fields; the
  // fields its type lacks stay at their zero values.
  struct Fields {
    Type type = Type::Other;
    Vector3 center;
    Vector3 size;
    float radius = 0;
    float height = 0;
    int direction = 0;
    bool operator==(const Fields&) const = default;
  };

  // Looks the class up; a collider keeps its class for life, so this is done once.
  static Type TypeOf(const Collider& collider);
  static Fields Read(const Collider& collider, Type type);
  // `self` is the collider's transform, `owner` that of the object whose pose places the
  // collision object: `self` or one of its parents. Then the signature depends on `fields`,
  // on the local values of `self` and of its parents below `owner`, and on the scales of
  // `owner` and its parents, nothing else.
  static Signature Describe(const Fields& fields, const Transform& self, const Transform& owner);
  static std::unique_ptr<btCollisionShape> Build(const Signature& signature);
};
