/*
 * Keeps a saved nitro stock for normal driving and a separate one for races, with Racing choosing
 * which of them a boost uses up. Boost checks the stock and the gauge, BeginBoost holds the pedals
 * and changes the camera, and Update ends the boost through ExitNos once the car's gauge runs low.
 * UpdateCurrentCar must have found a car first, since the gauge value is refreshed only from it.
 */
#include "vitals/nos_controller.h"

#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "core/saturating.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "vitals/kt_pedal_button.h"

void nosController::Start() {
  instance = this;
  // A player with nothing saved starts with 3 boosts, and with 1 for races.
  NosCount = Saturating::Stock(PlayerPrefs::GetInt(NOS_KEY, 3));
  RaceNosCount = Saturating::Stock(PlayerPrefs::GetInt(RACE_NOS_KEY, 1));
  ShowNormalStock();
}

void nosController::Update() {
  if (!CurrentPlayerCar) return;
  nosAmount = CurrentPlayerCar->NoS;
  // The gauge runs to 100 and the fill to 1, so 45 shows as 0.45.
  if (NosFill) NosFill->SetFillAmount(nosAmount / 100.0f);
  if (nosAmount < kExitGauge && NosRUnning) ExitNos();
}

void nosController::ShowCount(int count) {
  if (NosCountText) NosCountText->text = std::to_string(count);
}

// An empty stock shows the video icon in place of a number, as the next press offers an ad.
void nosController::ShowNormalStock() {
  if (NosCount > 0) {
    if (VidIcon) VidIcon->SetActive(false);
    ShowCount(NosCount);
  } else {
    if (NosCountText) NosCountText->text.clear();
    if (VidIcon) VidIcon->SetActive(true);
  }
}

// A stock below 0 (set from outside) is empty, like 0: it never gives a boost.
void nosController::Boost() {
  if (Racing) {
    // Checked before the stock is touched, so a refused press costs nothing. An empty race stock
    // offers no ad.
    if (RaceNosCount <= 0 || nosAmount < kBoostGauge || NosRUnning) return;
    RaceNosCount -= 1;
    ShowCount(RaceNosCount);
  } else if (NosCount <= 0) {
    // The reward only refills the stock; the player has to press again to boost.
    KT_AdsController* ads = KT_AdsController::Instance.Get();
    if (ads && ads->AdsManager)
      ads->AdsManager->ShowRewardedWithLoading([self = Ref<nosController>(this)] {
        if (self) self->incrementOfNos();
      }, false);
    return;
  } else {
    if (nosAmount < kBoostGauge || NosRUnning) return;
    NosCount -= 1;
    PlayerPrefs::SetInt(NOS_KEY, NosCount);
    ShowNormalStock();
  }
  BeginBoost();
}

// Sets the pedals' flags directly and not through OnPress, so GasPressingManually still tells
// whether a finger is on the gas.
void nosController::BeginBoost() {
  NosRUnning = true;
  if (NosBtn) NosBtn->pressing = true;
  if (GasBtn) GasBtn->pressing = true;
  SetCameraFov(kBoostFov);
}

// Prefers the game handler's camera and falls back to the kit's active one; with neither, nothing
// changes.
void nosController::SetCameraFov(float fov) {
  VehicleCamera* cam = nullptr;
  if (KT_GamePlayHandler* gp = gameManager ? gameManager.Get() : KT_GamePlayHandler::Instance())
    cam = gp->vehicleCameraScript.Get();
  if (!cam) cam = VehicleKit::Get().ActiveCamera();
  if (cam) cam->TPSMaximumFOV = fov;
}

void nosController::ExitNos() {
  // Makes the call harmless without a boost, which CarHealthManager relies on when it stops the
  // car.
  if (!NosRUnning) return;
  NosRUnning = false;
  if (NosBtn) NosBtn->pressing = false;
  if (GasBtn && !GasBtn->GasPressingManually) GasBtn->pressing = false;
  SetCameraFov(kNormalFov);
}

void nosController::UpdateCurrentCar() {
  KT_GamePlayHandler* gp = gameManager ? gameManager.Get() : KT_GamePlayHandler::Instance();
  CurrentPlayerCar = gp && gp->PlayerCar ? gp->PlayerCar->GetComponent<VehicleController>() : nullptr;
}

// Sets the stock to 3 and does not add to it, so 2 left also becomes 3.
void nosController::incrementOfNos() {
  if (Racing) {
    RaceNosCount = 3;
    ShowCount(RaceNosCount);
  } else {
    NosCount = 3;
    ShowCount(NosCount);
  }
  if (NosCount <= 0) {
    if (NosCountText) NosCountText->text.clear();
    if (VidIcon) VidIcon->SetActive(true);
  } else if (VidIcon) {
    VidIcon->SetActive(false);
  }
  PlayerPrefs::SetInt(NOS_KEY, NosCount);
}

// Guarantees at least one normal boost: 0 becomes 1, while 5 stays 5.
void nosController::CheckNos() {
  if (NosCount <= 0) {
    NosCount = 1;
    ShowCount(NosCount);
  }
  PlayerPrefs::SetInt(NOS_KEY, NosCount);
}

void nosController::IncrementRaceNos() {
  // A reference, so the lines below change the chosen member itself.
  int& stock = Racing ? RaceNosCount : NosCount;
  stock = Saturating::Add(Saturating::Stock(stock), 1);
  ShowCount(stock);
  PlayerPrefs::SetInt(NOS_KEY, NosCount);
}

// Each race starts with one boost, whatever the last one left. NosCount is untouched, so
// EndtRaceMission can show it again.
void nosController::StartRaceMission() {
  RaceNosCount = 1;
  Racing = true;
  ShowCount(RaceNosCount);
}

void nosController::EndtRaceMission() {
  Racing = false;
  ShowNormalStock();
}

void nosController::describe(TypeBuilder<nosController>& t) {
  using N = nosController;
  t.field("NosBtn", &N::NosBtn)
      .field("GasBtn", &N::GasBtn)
      .field("NosRUnning", &N::NosRUnning)
      .field("NosFill", &N::NosFill)
      .field("nosAmount", &N::nosAmount)
      .field("CurrentPlayerCar", &N::CurrentPlayerCar)
      .field("gameManager", &N::gameManager)
      .field("NosCount", &N::NosCount)
      .field("RaceNosCount", &N::RaceNosCount)
      .field("NosCountText", &N::NosCountText)
      .field("Racing", &N::Racing)
      .field("VidIcon", &N::VidIcon)
      .op("Boost", &N::Boost)
      .op("ExitNos", &N::ExitNos)
      .op("UpdateCurrentCar", &N::UpdateCurrentCar)
      .op("incrementOfNos", &N::incrementOfNos)
      .op("CheckNos", &N::CheckNos)
      .op("IncrementRaceNos", &N::IncrementRaceNos)
      .op("StartRaceMission", &N::StartRaceMission)
      .op("EndtRaceMission", &N::EndtRaceMission);
}
