#pragma once
// EnterWater: a water volume. The driven car touching it starts the drive controller's
// water sequence (stop, notice, move to the nearest dry respawn point).

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class EnterWater : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  static void describe(TypeBuilder<EnterWater>& t);
};
