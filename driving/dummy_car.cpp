/*
 * Registers the parked copy's two particle objects and car index for reflection.
 */
#include "driving/dummy_car.h"

void DummyCar::describe(TypeBuilder<DummyCar>& t) {
  t.field("EnterParticleBig", &DummyCar::EnterParticleBig)
      .field("EnterParticleSmall", &DummyCar::EnterParticleSmall)
      .field("carIndex", &DummyCar::carIndex);
}
