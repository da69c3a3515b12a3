#pragma once
// KT_PedalButton: the kit's pedal button with the game's flags. The first press of gas,
// brake, left or right ends the forced cruise of the highway; the brake lights the car's
// brake lights; the gas button remembers that the player's finger is on it, so that a
// nitro boost ending does not release it. The nitro button (role Nitro) asks the nitro
// controller for a boost instead of pressing itself: the controller presses it when a
// boost begins.

#include "platform/engine/reflection.h"
#include "platform/vehicle_kit.h"

class nosController;

class KT_PedalButton : public PedalButton {
 public:
  bool brake = false;
  bool race = false;  // this is the gas button
  bool left = false;
  bool Right = false;
  Ref<::nosController> nosController;
  bool GasPressingManually = false;

  void OnPress() override;
  void OnRelease() override;
  // For bindings and the autopilot: a touch going down and coming up.
  void Press() { OnPress(); }
  void Release() { OnRelease(); }

  static void describe(TypeBuilder<KT_PedalButton>& t);
};
