#pragma once
// CarHealthManager: the open world's health gauge and the empty-tank handling. A hard hit
// lowers the gauge by 0.13; at 0 the car coasts to a stop and the repair panel opens. An
// empty tank stops the car the same way and opens the fuel panel. The two share one
// stop-and-refill pattern, and never run as two panels at once: a wreck while refuelling
// repairs for free, an empty tank while repairing refuels for free.
//
// Health: driving -> wrecked notice (1 s, unscaled) -> repair panel -> RepairCar -> driving.
// Fuel:   driving -> empty notice (1 s, unscaled) -> fuel panel -> RefillFuel -> driving.
// The health value is the gauge's fill amount (0 wrecked .. 1 intact).

#include "platform/engine/collision.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle_kit.h"

class KT_GamePlayHandler;
class nosController;

class CarHealthManager : public Component {
 public:
  static inline Ref<CarHealthManager> instance;

  bool FuelRefilling = false;  // the empty-tank sequence or the fuel panel is in progress
  bool CarRepairing = false;   // the wreck sequence or the repair panel is in progress
  float FuelAmount = 100.0f;   // percent of the tank
  Ref<KT_GamePlayHandler> gameManager;
  Ref<VehicleController> PlayerCar;
  Ref<GameObject> FuelPAnel;
  Ref<GameObject> RepairPanel;
  Ref<Image> FuelBAr;
  Ref<Image> HealthBAr;
  Ref<GameObject> FuelEndObject;
  Ref<GameObject> HealthEndObject;
  Ref<::nosController> nosController;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void updatePlayerCar();
  void CarGotHit();
  void FullyDamaged();
  void DelayinRepair();
  void RepairCar();
  void FuelEnd();
  void DelayinFuel();
  void RefillFuel();
  void OnEngine();

  // Whether a collision of the driven car counts as a hard hit (and stamps its time).
  bool ReportsHit(VehicleController& car, const Collision& collision);

  static constexpr float kHitStep = 0.13f;
  static constexpr float kHitMinSpeed = 20.0f;    // km/h of the car
  static constexpr float kHitMinImpact = 15.0f;   // m/s of relative speed
  static constexpr float kHitSpacing = 3.0f;      // s of game time between reports
  static constexpr float kStopDrag = 5.0f;
  static constexpr float kDrivingDrag = 0.01f;
  static void describe(TypeBuilder<CarHealthManager>& t);

 private:
  KT_GamePlayHandler* Game() const;
  void SetCarDrag(float drag);
  void ExitBoost();
  void AfterRealSeconds(float seconds, void (CarHealthManager::*step)());
  Ref<VehicleController> listened_;  // the car whose collisions are heard
  ListenerId hitListener_;
};
