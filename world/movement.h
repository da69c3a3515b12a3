#pragma once
// Movement: moves its object at a constant velocity, in world units per second of game time.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class Movement : public Component {
 public:
  Vector3 movementVector;  // units per second

  void Update() override;
  static void describe(TypeBuilder<Movement>& t);
};
