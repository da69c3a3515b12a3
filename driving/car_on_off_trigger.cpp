#include "driving/car_on_off_trigger.h"

#include "driving/kt_game_play_handler.h"
#include "platform/engine/collider.h"

void CarOnOffTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject->CompareTag("Player") || !DummyCar) return;
  // The copy that stands for the car being driven stays hidden: the player is in that car.
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  if (game && game->CurrentDrivingDummy.Get() == DummyCar.Get()) return;
  DummyCar->SetActive(true);
}

void CarOnOffTrigger::OnTriggerExit(Collider& other) {
  if (other.gameObject->CompareTag("Player") && DummyCar) DummyCar->SetActive(false);
}

void CarOnOffTrigger::describe(TypeBuilder<CarOnOffTrigger>& t) { t.field("DummyCar", &CarOnOffTrigger::DummyCar); }
