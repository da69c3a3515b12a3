#pragma once
// The runtime's vehicle kit: spawns cars from templates and keeps the active player vehicle
// and chase camera. One per engine: Reset() replaces it when an engine starts or stops.

#include "platform/engine/ref.h"
#include "platform/vehicle_kit.h"

class RuntimeVehicleKit : public VehicleKit {
 public:
  VehicleController* Spawn(const VehicleSpawn& spawn) override;
  void SetControl(VehicleController* vehicle, bool controllable) override;
  void RegisterPlayerVehicle(VehicleController* vehicle) override;
  VehicleController* ActivePlayerVehicle() override { return player_.Get(); }
  // The first camera found (an active one before a hidden one), while it lives.
  VehicleCamera* ActiveCamera() override;

  static RuntimeVehicleKit& Instance();
  static void Reset();

 private:
  Ref<VehicleController> player_;
  Ref<VehicleCamera> camera_;
};
