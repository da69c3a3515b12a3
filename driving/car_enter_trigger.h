#pragma once
// CarEnterTrigger: a small volume inside a parked copy. While the player is inside, the
// drive controller's enter button is shown and names this copy as the car to enter.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class CarEnterTrigger : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  static void describe(TypeBuilder<CarEnterTrigger>& t);
};
