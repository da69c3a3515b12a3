#include "driving/enter_water.h"

#include "driving/kt_game_play_handler.h"
#include "platform/engine/collider.h"

void EnterWater::OnTriggerEnter(Collider& other) {
  if (!other.gameObject->CompareTag("Player")) return;
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  if (!game || !game->PlayerCar) return;
  // Only the driven car counts: a parked copy tagged "Player" may stand at the shore.
  if (other.transform->IsChildOf(game->PlayerCar->transform)) game->CarEnterInWater();
}

void EnterWater::describe(TypeBuilder<EnterWater>&) {}
