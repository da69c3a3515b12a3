/*
 * Holds the one kit behind VehicleKit::Get, built on first use. Spawn makes a car from a template
 * and can register it as the player's, which also points the chase camera at it.
 */
#include "runtime/vehicle/runtime_vehicle_kit.h"

#include <memory>
#include "platform/engine/find.h"
#include "platform/engine/instantiate.h"

namespace {
std::unique_ptr<RuntimeVehicleKit>& Slot() {
  static std::unique_ptr<RuntimeVehicleKit> kit;
  return kit;
}
}  // namespace

VehicleKit& VehicleKit::Get() { return RuntimeVehicleKit::Instance(); }

RuntimeVehicleKit& RuntimeVehicleKit::Instance() {
  auto& kit = Slot();
  if (!kit) kit = std::make_unique<RuntimeVehicleKit>();
  return *kit;
}

// The next Instance call builds a new kit, so a reference kept across this dangles.
void RuntimeVehicleKit::Reset() { Slot().reset(); }

VehicleController* RuntimeVehicleKit::Spawn(const VehicleSpawn& spawn) {
  GameObject* car = Instantiate(spawn.templateName, spawn.position, spawn.rotation);
  auto* controller = car->GetComponentInChildren<VehicleController>(true);
  if (!controller) {
    // A template without a controller leaves no stray object behind.
    Object::DestroyImmediate(car);
    return nullptr;
  }
  controller->canControl = spawn.controllable;
  // Sets the engine either way, so the template's own engine state doesn't carry over.
  if (spawn.engineRunning) controller->StartEngineInstantly();
  else controller->KillEngine();
  if (spawn.registerAsPlayer) RegisterPlayerVehicle(controller);
  return controller;
}

void RuntimeVehicleKit::SetControl(VehicleController* vehicle, bool controllable) {
  if (vehicle) vehicle->canControl = controllable;
}

void RuntimeVehicleKit::RegisterPlayerVehicle(VehicleController* vehicle) {
  // Clears the old car's flag, so that two registered cars never both read the pedals.
  if (VehicleController* previous = player_.Get(); previous && previous != vehicle) previous->isPlayerVehicle = false;
  player_ = vehicle;
  // Null leaves no active player; the camera keeps its last car.
  if (!vehicle) return;
  vehicle->isPlayerVehicle = true;
  if (VehicleCamera* camera = ActiveCamera()) camera->playerCar = vehicle->gameObject;
}

VehicleCamera* RuntimeVehicleKit::ActiveCamera() {
  // A failed search isn't remembered: the next call searches again.
  if (VehicleCamera* camera = camera_.Get()) return camera;
  VehicleCamera* camera = FindObjectOfType<VehicleCamera>();
  if (!camera) camera = FindObjectOfType<VehicleCamera>(true);  // a hidden camera still follows
  camera_ = camera;
  return camera;
}
