#include <algorithm>
#include <cmath>
#include "platform/engine/collision.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"
#include "runtime/vehicle/vehicle_body.h"

// Speed() is signed: positive forwards, negative when rolling backwards.

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kEngineStartSeconds = 0.5f;  // cranking time of StartEngine
// Above this share of the top speed the engine force fades out linearly, reaching zero
// at the top speed, so the car settles just under it.
constexpr float kTopSpeedFade = 0.05f;
constexpr float kAirDrag = 0.4f;            // N per (m/s)², ½·ρ·Cd·A of a car
constexpr float kRollingResistance = 0.012f;  // of the weight
// Speed (m/s) at which the steering lock has fallen to half: highway speeds get the few
// degrees a lane change needs, parking speeds the full lock.
constexpr float kSteerHalfSpeed = 5.0f;
constexpr float kParkingSpeed = 0.5f;  // m/s; below it a car without control holds still
constexpr float kGravity = 9.81f;
// The brake pedal reverses a car that stands (or already rolls backwards), as driving kits
// for touch screens do: there is no gear lever. Reverse is slow and gentle.
constexpr float kReverseBelow = 0.3f;    // m/s of forward speed under which the brake reverses
constexpr float kReverseTopSpeed = 30.0f;  // km/h
constexpr float kReverseTorqueShare = 0.4f;
// Upright assist, as arcade driving kits have: a knock from traffic or a kerb must not roll
// the car over. Angular acceleration (rad/s²) per radian of tilt, and damping of the roll
// and pitch rates (1/s); yaw is left alone.
constexpr float kUprightStiffness = 25.0f;
constexpr float kUprightDamping = 5.0f;
constexpr float kNoSMax = 100.0f;

float PedalInput(PedalRole role) {
  float value = 0;
  for (const PedalButton* b : PedalButton::Active())
    if (b->role == role) value = std::max(value, b->input);
  return value;
}

bool PedalPressing(PedalRole role) {
  for (const PedalButton* b : PedalButton::Active())
    if (b->role == role && b->pressing) return true;
  return false;
}

// The pedal buttons' values, for the kit's active player vehicle.
void ReadPedals(VehicleController& car) {
  car.throttleInput = PedalInput(PedalRole::Gas);
  car.brakeInput = PedalInput(PedalRole::Brake);
  car.steerInput = PedalInput(PedalRole::Right) - PedalInput(PedalRole::Left);
  car.handbrakeInput = PedalInput(PedalRole::Handbrake);
  car.boostInput = PedalPressing(PedalRole::Nitro);
}

float Throttle(const VehicleController& car) { return car.canControl ? Mathf::Clamp01(car.throttleInput) : 0.0f; }

// Litres at the rate of full throttle scaled by the throttle; an empty tank stops the engine.
void BurnFuel(VehicleController& car, float dt) {
  if (!car.useFuelConsumption || !car.engineRunning) return;
  car.fuelTank = Mathf::Clamp(car.fuelTank - car.fuelConsumptionRate * Throttle(car) * dt, 0.0f, car.fuelTankCapacity);
  if (car.fuelTank <= 0.0f) car.KillEngine();
}

// Drains the gauge while the boost burns; refills it only while the boost input is off,
// so holding the button on an empty gauge keeps it empty. Returns whether it burns.
bool UpdateNitro(VehicleController& car, float dt) {
  bool wanted = car.canControl && car.boostInput;
  bool boosting = wanted && car.engineRunning && car.NoS > 0.0f;
  if (boosting) car.NoS -= car.nosDrainRate * dt;
  else if (!wanted) car.NoS += car.nosRefillRate * dt;
  car.NoS = Mathf::Clamp(car.NoS, 0.0f, kNoSMax);
  return boosting;
}

// Turns the body towards world up about the horizontal axes.
Vector3 UprightAcceleration(const Transform& t, const Rigidbody& rb) {
  Vector3 tilt = Vector3::Cross(t.Up(), Vector3::Up());  // axis × sin(angle)
  Vector3 w = rb.angularVelocity;
  Vector3 rollPitch = w - Vector3::Up() * w.y;
  return tilt * kUprightStiffness - rollPitch * kUprightDamping;
}

VehicleBody::Drive ComputeDrive(const VehicleController& car, const Rigidbody& rb, bool boosting) {
  float forwardMs = Vector3::Dot(rb.velocity, car.transform->Forward());
  float speedMs = rb.velocity.Magnitude();
  bool control = car.canControl;
  float brake = control ? Mathf::Clamp01(car.brakeInput) : 0.0f;
  float steer = control ? Mathf::Clamp(car.steerInput, -1.0f, 1.0f) : 0.0f;
  float handbrake = control ? Mathf::Clamp01(car.handbrakeInput) : 0.0f;
  if (!control && speedMs < kParkingSpeed) handbrake = 1.0f;

  float top = car.maxspeed * (boosting ? car.nosTopSpeedBoost : 1.0f) / kMsToKmh;
  float fade = Mathf::Clamp01((top - forwardMs) / std::max(top * kTopSpeedFade, 1e-3f));
  float torque = car.engineRunning ? car.maxEngineTorque * Throttle(car) * (boosting ? car.nosTorqueBoost : 1.0f) : 0.0f;
  float radius = std::max(car.wheelRadius, 0.05f);
  float weight = rb.mass * kGravity;

  VehicleBody::Drive d;
  d.engineForce = torque / radius * fade;
  d.brakeForce = car.brakeTorque / radius * brake + kRollingResistance * weight;
  if (brake > 0 && Throttle(car) <= 0 && forwardMs < kReverseBelow && car.engineRunning) {
    float backTop = kReverseTopSpeed / kMsToKmh;
    float backFade = Mathf::Clamp01((backTop + forwardMs) / (backTop * kTopSpeedFade * 4));
    d.engineForce = -car.maxEngineTorque * kReverseTorqueShare * brake / radius * backFade;
    d.brakeForce = kRollingResistance * weight;
  }
  d.handbrakeForce = handbrake * weight;
  float relative = speedMs / kSteerHalfSpeed;
  d.steerRadians = steer * car.steerAngle * Mathf::Deg2Rad / (1.0f + relative * relative);
  d.grip = car.grip;
  return d;
}
}  // namespace

VehicleController::VehicleController() : body_(std::make_unique<VehicleBody>()) {}
VehicleController::~VehicleController() = default;

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
  t.field("maxspeed", &VehicleController::maxspeed)
      .field("maxEngineTorque", &VehicleController::maxEngineTorque)
      .field("brakeTorque", &VehicleController::brakeTorque)
      .field("steerAngle", &VehicleController::steerAngle)
      .field("grip", &VehicleController::grip)
      .field("wheelRadius", &VehicleController::wheelRadius)
      .field("chassisSize", &VehicleController::chassisSize)
      .field("canControl", &VehicleController::canControl)
      .field("engineRunning", &VehicleController::engineRunning)
      .field("isPlayerVehicle", &VehicleController::isPlayerVehicle)
      .field("throttleInput", &VehicleController::throttleInput)
      .field("brakeInput", &VehicleController::brakeInput)
      .field("steerInput", &VehicleController::steerInput)
      .field("boostInput", &VehicleController::boostInput)
      .field("handbrakeInput", &VehicleController::handbrakeInput)
      .field("useFuelConsumption", &VehicleController::useFuelConsumption)
      .field("fuelTankCapacity", &VehicleController::fuelTankCapacity)
      .field("fuelTank", &VehicleController::fuelTank)
      .field("fuelConsumptionRate", &VehicleController::fuelConsumptionRate)
      .field("NoS", &VehicleController::NoS)
      .field("nosDrainRate", &VehicleController::nosDrainRate)
      .field("nosRefillRate", &VehicleController::nosRefillRate)
      .field("nosTorqueBoost", &VehicleController::nosTorqueBoost)
      .field("nosTopSpeedBoost", &VehicleController::nosTopSpeedBoost)
      .field("lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn)
      .field("highBeamHeadLightsOn", &VehicleController::highBeamHeadLightsOn)
      .field("useDamage", &VehicleController::useDamage)
      .field("LastTIme", &VehicleController::LastTIme)
      .property("speed", &VehicleController::Speed)
      .property("wheelsOnGround", &VehicleController::WheelsOnGround)
      .op("StartEngine", &VehicleController::StartEngine)
      .op("KillEngine", &VehicleController::KillEngine)
      .op("StartEngineInstantly", &VehicleController::StartEngineInstantly);
}

Rigidbody* VehicleController::Chassis() const {
  if (Rigidbody* rb = chassis_.Get()) return rb;
  Rigidbody* rb = gameObject ? gameObject->GetComponent<Rigidbody>() : nullptr;
  chassis_ = rb;
  return rb;
}

float VehicleController::Speed() const {
  const Rigidbody* rb = Chassis();
  if (!rb) return 0.0f;
  return Vector3::Dot(rb->velocity, transform->Forward()) * kMsToKmh;
}

int VehicleController::WheelsOnGround() const { return body_->WheelsOnGround(); }

void VehicleController::StartEngine() {
  if (engineRunning || body_->engineStartLeft >= 0) return;
  body_->engineStartLeft = kEngineStartSeconds;
}

void VehicleController::KillEngine() {
  engineRunning = false;
  body_->engineStartLeft = -1.0f;
}

void VehicleController::StartEngineInstantly() {
  engineRunning = true;
  body_->engineStartLeft = -1.0f;
}

void VehicleController::Awake() {
  if (!GetComponent<Rigidbody>()) gameObject->AddComponent<Rigidbody>();
}

void VehicleController::OnDisable() { body_->Detach(); }

void VehicleController::FixedUpdate() {
  if (isPlayerVehicle && !PedalButton::Active().empty() && VehicleKit::Get().ActivePlayerVehicle() == this) ReadPedals(*this);
  const float dt = Time::deltaTime;
  if (body_->engineStartLeft >= 0) {
    body_->engineStartLeft -= dt;
    if (body_->engineStartLeft < 0) engineRunning = true;
  }
  BurnFuel(*this, dt);
  bool boosting = UpdateNitro(*this, dt);
  Rigidbody* rb = Chassis();
  if (!rb || !body_->Attach(*rb, *this)) return;
  body_->Apply(ComputeDrive(*this, *rb, boosting), dt);
  Vector3 v = rb->velocity;
  rb->AddForce(v * (-kAirDrag * v.Magnitude()));
  rb->AddTorque(UprightAcceleration(*transform, *rb), ForceMode::Acceleration);
}

void VehicleController::OnCollisionEnter(Collision& collision) {
  // Damage is the game's to judge (its player handler hears the same contact); the kit
  // only announces that it has seen the collision.
  collisionHandled.Invoke(collision);
}
