#pragma once
// PointCollider: a pin of the spin wheel's strip; it lights and ticks while it touches the
// pointer.

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/physics2d.h"

class PointCollider : public Component {
 public:
  Ref<Image> pointSprite;  // its own picture when not set

  void Awake() override;
  void OnCollisionEnter2D(Collision2D& collision) override;
  void OnCollisionExit2D(Collision2D& collision) override;

  static void describe(TypeBuilder<PointCollider>& t) { t.field("pointSprite", &PointCollider::pointSprite); }
};
