#pragma once
// One point of a contact between two colliders, as seen by the object that receives it.

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class Collider;

struct ContactPoint {
  Vector3 point;         // world, midway between the two surfaces
  Vector3 normal;        // unit, points from the other collider towards this one
  float separation = 0;  // metres; negative while the shapes overlap
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};
