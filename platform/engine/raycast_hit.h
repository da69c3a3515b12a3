#pragma once
// Where a ray met a collider.

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class Collider;
class Rigidbody;

struct RaycastHit {
  Vector3 point;         // world
  Vector3 normal;        // unit surface normal at the point, facing the ray's origin side
  float distance = 0;    // metres from the ray's origin
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;    // the collider's body, null for a static collider
  Ref<GameObject> gameObject;  // the collider's object
};
