#pragma once
// What OnCollisionEnter receives: the other side of a contact that began in the last
// physics step, as seen by the receiving object.

#include <vector>
#include "platform/engine/contact_point.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class Collider;
class Rigidbody;

class Collision {
 public:
  // The other body's linear velocity minus this one's, both as they were going into the
  // step in which the contact began (static colliders count as still).
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, null when it is static
  Ref<GameObject> gameObject;  // the other collider's object
  int layer = 0;             // the other object's layer when the contact began

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};
