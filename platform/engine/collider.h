#pragma once
// Base of the collider shapes. A collider with no enabled Rigidbody on its object or a
// parent is static. A trigger takes part in no contact response; it reports the colliders
// that start and stop overlapping it through OnTriggerEnter/OnTriggerExit.
// Shapes are placed by their object's transform and sized by its lossy scale.
//
// A collider's values change only through its setters, each of which counts a new shape
// version: the physics world compares versions to know what to rebuild.

#include <cstdint>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class Rigidbody;

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { SetShapeValue(isTrigger_, trigger); }
  // Writes so far to the trigger flag and to the values of the shape.
  uint64_t ShapeVersion() const { return shapeVersion_; }

  // The enabled body on this object or the nearest parent, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  // Register with the physics world and leave it; final, as the world relies on every
  // registered component being unregistered before it is destroyed.
  void OnEnable() final;
  void OnDisable() final;

  static void describe(TypeBuilder<Collider>& t) { t.property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger); }

 protected:
  template <class T>
  void SetShapeValue(T& field, T value) {
    field = value;
    ++shapeVersion_;
  }

 private:
  bool isTrigger_ = false;
  uint64_t shapeVersion_ = 0;
};
