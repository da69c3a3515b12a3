/*
 * Moves the panel through its pages by switching objects on and off, with timed steps between
 * them. Coins and the rewarded ad lead to the same done page, and PermanentRefill also saves a
 * flag for the driven car, which CarHealthManager reads. Neither the tank nor the health gauge is
 * filled here; that is left to RefillFuel and RepairCar of the manager.
 */
#include "vitals/fuel_panel.h"

#include "ads/kt_ads_controller.h"
#include "core/datasaver.h"
#include "core/pref_keys.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/tweens.h"

namespace {
// Unassigned objects are skipped, so a panel may lack some of them.
void Show(const Ref<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Uses the live wallet if there is one, else the saved value. SetWalletCoins must choose in the
// same way, or a payment would be taken from a different balance than the one checked.
int WalletCoins() {
  DATASAVER* wallet = DATASAVER::instance.Get();
  return wallet ? wallet->Coins() : PlayerPrefs::GetInt(PrefKeys::Currency, 0);
}

void SetWalletCoins(int coins) {
  if (DATASAVER* wallet = DATASAVER::instance.Get()) wallet->SetCoins(coins);
  else PlayerPrefs::SetInt(PrefKeys::Currency, coins);
}
}  // namespace

void fuelPanel::PanelOpen() {
  Show(First, true);
  Show(PurchaseBtns, true);
  Show(Second, false);
  Show(Third, false);
  Show(RefillImage, false);
  Show(ContinueBtn, false);
}

void fuelPanel::CashBtnClicked() {
  const int coins = WalletCoins();
  // Exactly 1500 coins are enough and leave 0; with 1499 nothing is charged and the offer stays
  // open.
  if (coins < kPrice) {
    Show(NotEnoughCash, true);
    return;
  }
  Show(RefillImage, true);
  SetWalletCoins(coins - kPrice);
  // Hidden as soon as the coins are taken, so a second tap during the 1.5 s wait cannot pay again.
  Show(PurchaseBtns, false);
  Show(First, false);
  Show(Second, true);
  AfterRealSeconds(1.5f, &fuelPanel::ShowInter);
}

// The page turns to done even when there is no ads controller.
void fuelPanel::ShowInter() {
  if (KT_AdsController* ads = KT_AdsController::Instance.Get()) ads->PlayIntAd();
  Show(Second, false);
  Show(Third, true);
  Show(ContinueBtn, true);
}

// Without an ads manager the button does nothing. Otherwise the refill page waits for the ad's
// callback, which checks that the panel still exists.
void fuelPanel::RewardBtnClicked() {
  KT_AdsController* ads = KT_AdsController::Instance.Get();
  if (!ads || !ads->AdsManager) return;
  ads->AdsManager->ShowRewardedWithLoading([self = Ref<fuelPanel>(this)] {
    if (self) self->RewardFuel();
  }, false);
}

void fuelPanel::ShowRefilling() {
  Show(RefillImage, true);
  Show(PurchaseBtns, false);
  Show(First, false);
  Show(Second, true);
}

void fuelPanel::RewardFuel() {
  ShowRefilling();
  AfterRealSeconds(3.0f, &fuelPanel::ShowContinue);
}

void fuelPanel::ShowContinue() {
  Show(Second, false);
  Show(Third, true);
  Show(ContinueBtn, true);
}

void fuelPanel::PermanentRefill() {
  RewardFuel();
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  GameObject* car = game ? game->PlayerCar.Get() : nullptr;
  auto* h = car ? car->GetComponentInChildren<KT_PlayerHandler>(true) : nullptr;
  // The refill page is already running at this point; without a driven car only the saved flag is
  // left out.
  if (!h) return;
  if (panelType == PanelType::RepairPanel) {
    PlayerPrefs::SetInt(PrefKeys::CarHealth(h->vehicleIndex), 1);
    return;
  }
  PlayerPrefs::SetInt(PrefKeys::CarFuel(h->vehicleIndex), 1);
  // The saved flag takes effect at the next updatePlayerCar, so the current car is switched over
  // here as well.
  if (auto* vc = car->GetComponentInChildren<VehicleController>(true)) vc->useFuelConsumption = false;
}

// Page steps ignore the time scale, as the panel may open under slow motion.
void fuelPanel::AfterRealSeconds(float seconds, void (fuelPanel::*step)()) {
  Tweens::DelayedCall(seconds, [self = Ref<fuelPanel>(this), step] {
    if (self) (self.Get()->*step)();
  }).SetUpdate(true).SetTarget(this);
}

void fuelPanel::describe(TypeBuilder<fuelPanel>& t) {
  // The names follow the enum's values, 0 then 1, and must keep that order.
  t.field("panelType", &fuelPanel::panelType, {"FuelPanel", "RepairPanel"})
      .field("First", &fuelPanel::First)
      .field("Second", &fuelPanel::Second)
      .field("Third", &fuelPanel::Third)
      .field("RefillImage", &fuelPanel::RefillImage)
      .field("PurchaseBtns", &fuelPanel::PurchaseBtns)
      .field("ContinueBtn", &fuelPanel::ContinueBtn)
      .field("NotEnoughCash", &fuelPanel::NotEnoughCash)
      .op("PanelOpen", &fuelPanel::PanelOpen)
      .op("CashBtnClicked", &fuelPanel::CashBtnClicked)
      .op("RewardBtnClicked", &fuelPanel::RewardBtnClicked)
      .op("RewardFuel", &fuelPanel::RewardFuel)
      .op("ShowInter", &fuelPanel::ShowInter)
      .op("ShowContinue", &fuelPanel::ShowContinue)
      .op("PermanentRefill", &fuelPanel::PermanentRefill);
}
