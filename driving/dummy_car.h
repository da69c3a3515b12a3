#pragma once
// DummyCar: the parked, static copy of a drivable open-world car. `carIndex` names the
// drivable car in the drive controller's PlayerCars (and this copy's place in DummyCars).

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class DummyCar : public Component {
 public:
  Ref<GameObject> EnterParticleBig;
  Ref<GameObject> EnterParticleSmall;
  int carIndex = 0;

  static void describe(TypeBuilder<DummyCar>& t);
};
