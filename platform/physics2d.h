#pragma once
// 2D physics in the plane z = 0 of the world: bodies, box and circle colliders, and the
// contact hooks OnTriggerEnter2D, OnCollisionEnter2D and OnCollisionExit2D. The runtime
// implements it on Box2D and steps it at the engine's fixed rate, right after the 3D world.
//
// A collider's pose is its object's world position (x, y) and its turn about z; its size is
// scaled by the object's lossy scale (x and y; a circle by the larger of the two). A
// collider belongs to the Rigidbody2D on its object or the nearest parent; without one it
// is static. Bodies are kinematic or static: both follow their transforms, which game code
// moves, and contact response never moves them.
//
// Contacts: two colliders of different bodies meet when they overlap after a step and at
// least one of them is kinematic (two static colliders never meet). A pair with a trigger
// raises OnTriggerEnter2D once when the overlap begins; a pair of solid colliders raises
// OnCollisionEnter2D once when it begins and OnCollisionExit2D once when it ends. Each is
// sent to the active and enabled components of both colliders' objects, the first-made
// collider's object first. Within one step exits come before enters, and pairs go in the
// order their colliders were made, so the same moves replay the same callbacks.

#include <cstdint>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflection.h"

enum class RigidbodyType2D { Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;

  static void describe(TypeBuilder<Rigidbody2D>& t) { t.field("bodyType", &Rigidbody2D::bodyType, {"Kinematic", "Static"}); }
};

// Base of the 2D shapes. Values change only through setters, each counting a new shape
// version that the world compares to know what to rebuild.
class Collider2D : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { SetShapeValue(isTrigger_, trigger); }
  // In the object's local space, before its scale.
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { SetShapeValue(offset_, offset); }
  uint64_t ShapeVersion() const { return shapeVersion_; }

  // The enabled body on this object or the nearest parent, or null for a static collider.
  Rigidbody2D* AttachedRigidbody() const;

  // Enter and leave the world; final, as the world relies on every registered collider
  // being unregistered before it goes.
  void OnEnable() final;
  void OnDisable() final;

  static void describe(TypeBuilder<Collider2D>& t) {
    t.property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetTrigger)
        .property("offset", &Collider2D::Offset, &Collider2D::SetOffset);
  }

 protected:
  template <class T>
  void SetShapeValue(T& field, T value) {
    field = value;
    ++shapeVersion_;
  }

 private:
  bool isTrigger_ = false;
  Vector2 offset_;
  uint64_t shapeVersion_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { SetShapeValue(size_, size); }

  static void describe(TypeBuilder<BoxCollider2D>& t) {
    t.base<Collider2D>().property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
  }

 private:
  Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { SetShapeValue(radius_, radius); }

  static void describe(TypeBuilder<CircleCollider2D>& t) {
    t.base<Collider2D>().property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius);
  }

 private:
  float radius_ = 0.5f;
};

// What OnCollisionEnter2D and OnCollisionExit2D receive, as seen by the receiving object.
class Collision2D {
 public:
  Ref<Collider2D> collider;       // the other collider
  Ref<Collider2D> otherCollider;  // the receiving side's own collider
  Ref<Rigidbody2D> rigidbody;     // the other collider's body, null when it is static
  Ref<GameObject> gameObject;     // the other collider's object
};
