/*
 * Looks the viewpoint up afresh on each call; callers hold on to the result and ask again while it
 * is null.
 */
#include "runtime/template/driving_viewpoint.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/vehicle_kit.h"

Transform* FindDrivingViewpoint() {
  VehicleKit& kit = VehicleKit::Get();
  // An inactive chase camera is passed over.
  if (VehicleCamera* camera = kit.ActiveCamera(); camera && camera->gameObject->activeInHierarchy()) return camera->transform;
  if (Camera* main = Camera::Main()) return main->transform;
  if (VehicleController* car = kit.ActivePlayerVehicle()) return car->transform;
  return nullptr;
}
