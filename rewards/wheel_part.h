#pragma once
// WheelPart: one sector of the fortune wheel. Its trigger touching the pointer makes its
// index among its siblings the selected reward: the prize is the sector that touched last.

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"
#include "platform/physics2d.h"

class WheelPart : public Component {
 public:
  Ref<Image> spRend;
  Ref<Text> valueText;
  int myIndex = 0;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  static void describe(TypeBuilder<WheelPart>& t) {
    t.field("spRend", &WheelPart::spRend).field("valueText", &WheelPart::valueText).field("myIndex", &WheelPart::myIndex);
  }
};
