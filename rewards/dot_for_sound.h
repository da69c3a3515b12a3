#pragma once
// DotForSound: a pin of the fortune wheel; a collision with the pointer ticks.

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/physics2d.h"

class DotForSound : public Component {
 public:
  Ref<Image> pointSprite;  // its own picture when not set

  void Awake() override;
  void OnCollisionEnter2D(Collision2D& collision) override;
  static void describe(TypeBuilder<DotForSound>& t) { t.field("pointSprite", &DotForSound::pointSprite); }
};
