#include "driving/kt_horn_button.h"

#include "driving/kt_player_handler.h"
#include "platform/engine/game_object.h"
#include "platform/vehicle_kit.h"

KT_PlayerHandler* KT_HornButton::HandlerOf(VehicleController* vehicle) {
  return KT_PlayerHandler::HandlerUnder(vehicle ? vehicle->gameObject : nullptr, handler_);
}

void KT_HornButton::Press() {
  pressed = true;
  if (KT_PlayerHandler* h = HandlerOf(VehicleKit::Get().ActivePlayerVehicle())) h->randomizeHornClip();
}

void KT_HornButton::Release() { pressed = false; }

void KT_HornButton::Update() {
  VehicleController* vehicle = VehicleKit::Get().ActivePlayerVehicle();
  if (!vehicle) return;
  vehicle->highBeamHeadLightsOn = pressed;
  if (pressed)
    if (KT_PlayerHandler* h = HandlerOf(vehicle); h && h->FrontLight) h->FrontLight->SetActive(true);
}

void KT_HornButton::describe(TypeBuilder<KT_HornButton>& t) {
  t.field("pressed", &KT_HornButton::pressed).op("Press", &KT_HornButton::Press).op("Release", &KT_HornButton::Release);
}
