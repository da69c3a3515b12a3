/*
 * Turns touches into the pressing flag and into side effects on the driven car and the game
 * handler. The gas button shares its state with the nitro controller, which sets and clears
 * pressing directly during a boost.
 */
#include "vitals/kt_pedal_button.h"

#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/game_object.h"
#include "vitals/nos_controller.h"

namespace {
KT_PlayerHandler* DrivenHandler() {
  KT_GamePlayHandler* gp = KT_GamePlayHandler::Instance();
  if (!gp || !gp->PlayerCar) return nullptr;
  return gp->PlayerCar->GetComponentInChildren<KT_PlayerHandler>(true);
}

// The button's own nitro controller, else the scene's.
::nosController* NitroOf(const KT_PedalButton& b) {
  return b.nosController ? b.nosController.Get() : ::nosController::instance.Get();
}

bool BoostRunning(const KT_PedalButton& b) {
  ::nosController* nos = NitroOf(b);
  return nos && nos->NosRUnning;
}
}  // namespace

void KT_PedalButton::OnPress() {
  // Returns before pressing is set: Boost may refuse, and BeginBoost sets the flag if it does not.
  if (role == PedalRole::Nitro) {
    if (::nosController* nos = NitroOf(*this)) nos->Boost();
    return;
  }
  pressing = true;
  if (brake)
    if (KT_PlayerHandler* h = DrivenHandler()) h->EnableCarEmission();
  if (brake || race || left || Right)
    if (KT_GamePlayHandler* gp = KT_GamePlayHandler::Instance(); gp && !gp->OneTimePressed) gp->OneTimePressed = true;
  if (race) {
    GasPressingManually = true;
    if (nosController) nosController->gameObject->SetActive(true);
  }
}

void KT_PedalButton::OnRelease() {
  if (role == PedalRole::Nitro) return;  // released by the nitro controller when the boost ends
  // Cleared even during a boost, because ExitNos reads it to decide whether to let go of the gas.
  // A finger lifted in mid-boost leaves pressing true here, and ExitNos clears it later.
  if (race) GasPressingManually = false;
  if (BoostRunning(*this) && race) return;  // a boost keeps the gas down until it ends
  pressing = false;
  if (brake)
    if (KT_PlayerHandler* h = DrivenHandler()) h->DisableCarEmission();
}

void KT_PedalButton::describe(TypeBuilder<KT_PedalButton>& t) {
  using B = KT_PedalButton;
  t.base<PedalButton>()
      .field("brake", &B::brake)
      .field("race", &B::race)
      .field("left", &B::left)
      .field("Right", &B::Right)
      .field("nosController", &B::nosController)
      .field("GasPressingManually", &B::GasPressingManually)
      .op("Press", &B::Press)
      .op("Release", &B::Release);
}
