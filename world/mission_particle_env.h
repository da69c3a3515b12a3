#pragma once
// MissionParticleEnv: a mission trigger zone. Driving into it while it is ready opens the
// drive controller's mode offer at once; declining that offer shows an interstitial.
//
// States: counting (Delay 0..2, one step per second of game time) -> ready (Delay 3) ->
// fired (Delay 0, counting again). A Delay above 3 never changes: such a zone never fires.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

class MissionParticleEnv : public Component {
 public:
  int Delay = 3;  // seconds since the zone last fired; ready at exactly kReady

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  Routine UpdateDelay();

  static constexpr int kReady = 3;
  static void describe(TypeBuilder<MissionParticleEnv>& t);

 private:
  RoutineId counting_;
};
