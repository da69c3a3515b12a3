/*
 * Tells the drive controller which parked car the player stands at, and shows or hides its enter
 * button to match.
 */
#include "driving/car_enter_trigger.h"

#include "driving/dummy_car.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/collider.h"

void CarEnterTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject->CompareTag("Player")) return;
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  if (!game) return;
  // Set before the button appears, so a press finds its car; the parent search lets the trigger
  // sit on a child object.
  if (auto* dummy = gameObject->GetComponentInParent<DummyCar>()) game->CurrentEnteringDummy = dummy->gameObject;
  if (game->CarEnterButton) game->CarEnterButton->SetActive(true);
}

void CarEnterTrigger::OnTriggerExit(Collider& other) {
  if (!other.gameObject->CompareTag("Player")) return;
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  if (game && game->CarEnterButton) game->CarEnterButton->SetActive(false);
}

void CarEnterTrigger::describe(TypeBuilder<CarEnterTrigger>&) {}
