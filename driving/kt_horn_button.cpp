/*
 * Press and Release record the held state, and Update copies it to the active vehicle each frame,
 * so a change of car while the button is held is picked up without a new press. The lit flash is
 * remembered apart from the vehicle, so it can still be put out once another car is active.
 */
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

void KT_HornButton::Release() {
  pressed = false;
  ShowFlash(nullptr);
}

void KT_HornButton::OnDisable() { ShowFlash(nullptr); }

void KT_HornButton::ShowFlash(GameObject* flash) {
  GameObject* shown = shownFlash_.Get();
  if (shown && shown != flash) shown->SetActive(false);
  shownFlash_ = flash;
  if (flash && !flash->activeSelf()) flash->SetActive(true);
}

void KT_HornButton::Update() {
  VehicleController* vehicle = VehicleKit::Get().ActivePlayerVehicle();
  if (!vehicle) {
    ShowFlash(nullptr);
    return;
  }
  // Written whether held or not: a release reaches the car here, on the next Update.
  vehicle->highBeamHeadLightsOn = pressed;
  KT_PlayerHandler* h = pressed ? HandlerOf(vehicle) : nullptr;
  ShowFlash(h ? h->FrontLight.Get() : nullptr);
}

void KT_HornButton::describe(TypeBuilder<KT_HornButton>& t) {
  t.field("pressed", &KT_HornButton::pressed).op("Press", &KT_HornButton::Press).op("Release", &KT_HornButton::Release);
}
