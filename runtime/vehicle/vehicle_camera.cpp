#include <cmath>
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"

namespace {
// How fast the camera swings round behind the car when it turns: the remaining angle
// shrinks by this factor per second (frame-rate independent). Distance never lags.
constexpr float kFollowRate = 6.0f;
constexpr float kFovRate = 20.0f;       // degrees per second
constexpr float kLookAhead = 1.0f;      // m above the car's origin that the camera aims at
constexpr float kFovFullSpeed = 200.0f; // km/h at which the view reaches the maximum field of view

// A direction in the ground plane, so that a pitching car does not swing the camera up and
// down; `fallback` for a vertical one.
Vector3 Flat(Vector3 v, Vector3 fallback) {
  v.y = 0;
  Vector3 n = v.Normalized();
  return n == Vector3::Zero() ? fallback : n;
}
}  // namespace

void VehicleCamera::describe(TypeBuilder<VehicleCamera>& t) {
  t.field("playerCar", &VehicleCamera::playerCar)
      .field("TPSHeight", &VehicleCamera::TPSHeight)
      .field("TPSDistance", &VehicleCamera::TPSDistance)
      .field("TPSMaximumFOV", &VehicleCamera::TPSMaximumFOV)
      .field("TPSMinimumFOV", &VehicleCamera::TPSMinimumFOV);
}

// Follows the car at TPSDistance behind and TPSHeight above; the field of view opens from
// the minimum towards the maximum with the car's speed.
void VehicleCamera::LateUpdate() {
  GameObject* car = playerCar.Get();
  if (!car) return;
  const Transform& target = *car->transform;
  float dt = Time::deltaTime;
  // The camera looks at the car, so its own heading is where it last was behind it.
  Vector3 carHeading = Flat(target.Forward(), Vector3::Forward());
  Vector3 heading = Flat(transform->Forward(), carHeading);
  float blend = 1.0f - std::exp(-kFollowRate * dt);
  heading = Flat(Vector3::Lerp(heading, carHeading, blend), carHeading);
  transform->SetPosition(target.Position() - heading * TPSDistance + Vector3::Up() * TPSHeight);
  transform->LookAt(target.Position() + Vector3::Up() * kLookAhead);

  if (!camera_) camera_ = GetComponent<Camera>();
  Camera* camera = camera_.Get();
  if (!camera) return;
  if (followed_.Get() != car || !controller_) {
    followed_ = car;
    controller_ = car->GetComponent<VehicleController>();
  }
  VehicleController* controller = controller_.Get();
  float speed = controller ? std::fabs(controller->Speed()) : 0.0f;
  float fov = Mathf::Lerp(TPSMinimumFOV, TPSMaximumFOV, speed / kFovFullSpeed);
  camera->fieldOfView = Mathf::MoveTowards(camera->fieldOfView, fov, kFovRate * dt);
}
