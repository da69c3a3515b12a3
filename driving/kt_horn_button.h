#pragma once
// KT_HornButton: the horn on the driving HUD. Held, it flashes the active car's high beams
// (which the car's player handler turns into the horn sound and a lane change of the car
// ahead) and shows the car's headlight flash; released, the flash goes out.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class KT_PlayerHandler;
class VehicleController;

class KT_HornButton : public Component {
 public:
  bool pressed = false;

  void Press();
  void Release();
  void Update() override;
  void OnDisable() override;

  static void describe(TypeBuilder<KT_HornButton>& t);

 private:
  KT_PlayerHandler* HandlerOf(VehicleController* vehicle);
  // Shows `flash` (none: nothing) as the one lit headlight flash, putting out the one shown
  // before, which may belong to a car the player has since left.
  void ShowFlash(GameObject* flash);
  Ref<KT_PlayerHandler> handler_;  // of the active vehicle, looked up once per vehicle
  Ref<GameObject> shownFlash_;     // the flash this button lit, if still lit
};
