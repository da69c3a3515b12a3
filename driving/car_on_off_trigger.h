#pragma once
// CarOnOffTrigger: a large volume around a parked car. The parked copy exists only while
// the player is inside: shown on entry, hidden on exit. The copy of the car being driven
// is never shown this way.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class CarOnOffTrigger : public Component {
 public:
  Ref<GameObject> DummyCar;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  static void describe(TypeBuilder<CarOnOffTrigger>& t);
};
