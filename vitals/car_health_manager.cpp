/*
 * Watches the player's car through a collision listener and a per-frame look at its tank, and
 * turns a drained gauge or an empty tank into a stop, a notice and a panel. updatePlayerCar has to
 * run whenever the car changes, because both inputs depend on the car it stores. FuelRefilling and
 * CarRepairing tie the two sequences together: each keeps its own sequence from starting twice and
 * tells the other to refill without a panel. RepairCar and RefillFuel close the sequences and make
 * the car drivable again.
 */
#include "vitals/car_health_manager.h"

#include <cmath>
#include "core/pref_keys.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/time.h"
#include "platform/engine/tweens.h"
#include "vitals/fuel_panel.h"
#include "vitals/nos_controller.h"

void CarHealthManager::Awake() { instance = this; }

// The assigned handler wins over the global one. The result can be null, so callers test it.
KT_GamePlayHandler* CarHealthManager::Game() const {
  return gameManager ? gameManager.Get() : KT_GamePlayHandler::Instance();
}

// Moves the collision listener from the previous car to the current one. With no game or no car,
// PlayerCar becomes null and the old listener is still removed.
void CarHealthManager::updatePlayerCar() {
  KT_GamePlayHandler* game = Game();
  VehicleController* car = game && game->PlayerCar ? game->PlayerCar->GetComponentInChildren<VehicleController>(true) : nullptr;
  PlayerCar = car;
  // A repeated call for the same car skips this block; adding a second listener would make one
  // crash count twice.
  if (listened_.Get() != car) {
    if (VehicleController* old = listened_.Get()) old->collisionHandled.Remove(hitListener_);
    listened_ = car;
    if (car)
      hitListener_ = car->collisionHandled.Add([this, car](Collision& c) {
        if (ReportsHit(*car, c)) CarGotHit();
      });
  }
  // A car refilled for good burns nothing, whoever switched its consumption on.
  if (car)
    if (auto* h = car->gameObject->GetComponentInChildren<KT_PlayerHandler>(true))
      if (PlayerPrefs::GetInt(PrefKeys::CarFuel(h->vehicleIndex), 0) == 1) car->useFuelConsumption = false;
}

// The listener captures a raw this, so it must not stay on the car after the manager is gone.
// Clearing listened_ lets a later updatePlayerCar attach again, even to the same car.
void CarHealthManager::OnDisable() {
  if (VehicleController* old = listened_.Get()) old->collisionHandled.Remove(hitListener_);
  listened_ = nullptr;
}

bool CarHealthManager::ReportsHit(VehicleController& car, const Collision& collision) {
  // The limits are exclusive and the sign of the speed is ignored: reversing at 25 km/h passes,
  // exactly 20 km/h does not.
  if (!car.useDamage || std::fabs(car.Speed()) <= kHitMinSpeed) return false;
  // The stamp lives on the car, so the 3 s wait belongs to that car and not to the manager.
  if (Time::time - car.LastTIme <= kHitSpacing) return false;
  if (collision.relativeVelocity.Magnitude() <= kHitMinImpact) return false;
  if (collision.gameObject && collision.gameObject->CompareTag("Ramps")) return false;
  auto* h = car.gameObject->GetComponentInChildren<KT_PlayerHandler>(true);
  // A saved value of 1 marks a car repaired for good; its hits neither count nor start the wait.
  if (h && PlayerPrefs::GetInt(PrefKeys::CarHealth(h->vehicleIndex), 0) == 1) return false;
  car.LastTIme = Time::time;  // stamped before the mode test: any hit starts the wait
  KT_GamePlayHandler* game = Game();
  return game && game->mode == Mode::OpenWorld;
}

// The gauge itself holds the health, so it is lowered and then read back. From a full gauge seven
// hits leave 0.09, and the eighth brings it to 0 or below and wrecks the car. Hits during a repair
// start no second sequence.
void CarHealthManager::CarGotHit() {
  if (PlayerPrefs::GetInt(PrefKeys::DisableFuelAndHealth, 0) == 1 || !HealthBAr) return;
  HealthBAr->SetFillAmount(HealthBAr->FillAmount() - kHitStep);
  if (HealthBAr->FillAmount() <= 0.0f && !CarRepairing) FullyDamaged();
}

void CarHealthManager::FullyDamaged() {
  KT_GamePlayHandler* game = Game();
  if (game && game->isPopupActive) game->AutoDecline();
  if (FuelRefilling) {
    if (HealthBAr) HealthBAr->SetFillAmount(1.0f);
    return;
  }
  // Ended first because a boost holds the gas pedal down while the car is meant to stop.
  ExitBoost();
  SetCarDrag(kStopDrag);
  if (HealthEndObject) HealthEndObject->SetActive(true);
  // Set before the delay, so a hit during the notice cannot start the sequence again.
  CarRepairing = true;
  AfterRealSeconds(1.0f, &CarHealthManager::DelayinRepair);
}

void CarHealthManager::DelayinRepair() {
  KT_GamePlayHandler* game = Game();
  if (game) game->ShowMediumDelay();
  if (HealthEndObject) HealthEndObject->SetActive(false);
  if (RepairPanel) RepairPanel->SetActive(true);
  if (game && game->mainCanvas) game->mainCanvas->SetActive(false);
  // The page objects keep the state they were closed in, so the panel must be put back on its
  // offer page at each opening.
  if (auto* panel = RepairPanel ? RepairPanel->GetComponent<fuelPanel>() : nullptr) panel->PanelOpen();
}

void CarHealthManager::RepairCar() {
  KT_GamePlayHandler* game = Game();
  if (game) game->HideMediumbanner();
  SetCarDrag(kDrivingDrag);
  CarRepairing = false;
  if (HealthBAr) HealthBAr->SetFillAmount(1.0f);
  if (game && game->mainCanvas) game->mainCanvas->SetActive(true);
  if (RepairPanel) RepairPanel->SetActive(false);
}

void CarHealthManager::Update() {
  VehicleController* car = PlayerCar.Get();
  if (!car) return;
  // A tank of 15 out of 60 gives 25 percent and a bar fill of 0.25. A capacity of 0 or less counts
  // as empty instead of being divided by.
  FuelAmount = car->fuelTankCapacity > 0.0f ? car->fuelTank / car->fuelTankCapacity * 100.0f : 0.0f;
  if (FuelBAr) FuelBAr->SetFillAmount(FuelAmount / 100.0f);
  // The tank stays empty until RefillFuel, so without the flag this would start the sequence anew
  // every frame.
  if (FuelAmount <= 0.0f && !FuelRefilling) FuelEnd();
}

void CarHealthManager::FuelEnd() {
  ExitBoost();
  KT_GamePlayHandler* game = Game();
  if (game && game->isPopupActive) game->AutoDecline();
  // The repair panel is already due or open, so the tank is filled here at once. FuelRefilling
  // stays false, and the filled tank is what keeps Update from coming back here.
  if (CarRepairing) {
    if (PlayerCar) PlayerCar->fuelTank = PlayerCar->fuelTankCapacity;
    AfterRealSeconds(1.0f, &CarHealthManager::OnEngine);
    return;
  }
  SetCarDrag(kStopDrag);
  if (FuelEndObject) FuelEndObject->SetActive(true);
  FuelRefilling = true;
  AfterRealSeconds(1.0f, &CarHealthManager::DelayinFuel);
}

void CarHealthManager::DelayinFuel() {
  KT_GamePlayHandler* game = Game();
  if (game) game->ShowMediumDelay();
  if (FuelEndObject) FuelEndObject->SetActive(false);
  if (game && game->mainCanvas) game->mainCanvas->SetActive(false);
  if (FuelPAnel) FuelPAnel->SetActive(true);
  if (auto* panel = FuelPAnel ? FuelPAnel->GetComponent<fuelPanel>() : nullptr) panel->PanelOpen();
}

// Ends the fuel sequence. The tank must be full by the time FuelRefilling is false, or the next
// Update would find it empty and begin again.
void CarHealthManager::RefillFuel() {
  KT_GamePlayHandler* game = Game();
  if (game) game->HideMediumbanner();
  SetCarDrag(kDrivingDrag);
  if (PlayerCar) PlayerCar->fuelTank = PlayerCar->fuelTankCapacity;
  FuelRefilling = false;
  if (FuelPAnel) FuelPAnel->SetActive(false);
  if (PlayerCar) PlayerCar->StartEngine();
  if (game && game->mainCanvas) game->mainCanvas->SetActive(true);
}

// A toggle: it kills a running engine and starts a stopped one.
void CarHealthManager::OnEngine() {
  VehicleController* car = PlayerCar.Get();
  if (!car) return;
  if (car->engineRunning) car->KillEngine();
  else car->StartEngine();
}

void CarHealthManager::SetCarDrag(float drag) {
  if (auto* body = PlayerCar ? PlayerCar->GetComponent<Rigidbody>() : nullptr) body->drag = drag;
}

void CarHealthManager::ExitBoost() {
  // The leading :: is needed because the member nosController hides the class of the same name.
  // ExitNos does nothing when no boost is running.
  if (::nosController* nos = nosController ? nosController.Get() : ::nosController::instance.Get()) nos->ExitNos();
}

// The delays of both sequences ignore the time scale: they run under the capture panel's
// slow motion and behind a stopped clock alike.
void CarHealthManager::AfterRealSeconds(float seconds, void (CarHealthManager::*step)()) {
  // The step is called through a checked Ref, so it is dropped if the manager is gone when the
  // delay ends.
  Tweens::DelayedCall(seconds, [self = Ref<CarHealthManager>(this), step] {
    if (self) (self.Get()->*step)();
  }).SetUpdate(true).SetTarget(this);
}

void CarHealthManager::describe(TypeBuilder<CarHealthManager>& t) {
  using C = CarHealthManager;
  t.field("FuelRefilling", &C::FuelRefilling)
      .field("CarRepairing", &C::CarRepairing)
      .field("FuelAmount", &C::FuelAmount)
      .field("gameManager", &C::gameManager)
      .field("PlayerCar", &C::PlayerCar)
      .field("FuelPAnel", &C::FuelPAnel)
      .field("RepairPanel", &C::RepairPanel)
      .field("FuelBAr", &C::FuelBAr)
      .field("HealthBAr", &C::HealthBAr)
      .field("FuelEndObject", &C::FuelEndObject)
      .field("HealthEndObject", &C::HealthEndObject)
      .field("nosController", &C::nosController)
      .op("updatePlayerCar", &C::updatePlayerCar)
      .op("CarGotHit", &C::CarGotHit)
      .op("FullyDamaged", &C::FullyDamaged)
      .op("DelayinRepair", &C::DelayinRepair)
      .op("RepairCar", &C::RepairCar)
      .op("FuelEnd", &C::FuelEnd)
      .op("DelayinFuel", &C::DelayinFuel)
      .op("RefillFuel", &C::RefillFuel)
      .op("OnEngine", &C::OnEngine);
}
