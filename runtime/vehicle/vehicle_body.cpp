#include "runtime/vehicle/vehicle_body.h"

#include <algorithm>
#include "platform/vehicle_kit.h"
#include "runtime/core/engine.h"
#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/physics_world.h"

namespace {
// Suspension per unit of chassis mass (Bullet multiplies by it): a static sag of about
// g / (4 · 30) = 8 cm, damped just below critical.
constexpr float kSuspensionStiffness = 30.0f;
constexpr float kDampingCompression = 4.4f;
constexpr float kDampingRelaxation = 2.3f;
constexpr float kRestLength = 0.3f;         // m
// m above the centre of mass (the object's origin), which so rides about 0.4 m above the
// road: low enough that full power does not lift the front wheels.
constexpr float kConnectionHeight = 0.15f;
constexpr float kInsetSide = 0.2f;          // m from the chassis side to the wheel centre
constexpr float kInsetEnd = 0.75f;          // m from the chassis end to the axle
// Tyre friction coefficient before the car's grip; high enough that highway lane changes
// never slide, low enough that a hard turn at speed does.
constexpr float kFrictionSlip = 3.0f;
// Keeps the body from rolling over in hard turns: the side forces act this far towards
// the centre of mass (1 = at the contact patch).
constexpr float kRollInfluence = 0.1f;
constexpr int kWheels = VehicleBody::Layout::kWheels;
}  // namespace

VehicleBody::~VehicleBody() { Detach(); }

btRigidBody* VehicleBody::FindChassis() const {
  const Rigidbody* target = rigidbody_.Get();
  return target && physics_ ? physics_->RigidOf(*target) : nullptr;
}

bool VehicleBody::Attach(Rigidbody& rigidbody, const VehicleController& tuning) {
  physics_ = &Engine::Current().Physics();
  btDiscreteDynamicsWorld& world = physics_->NativeWorld();
  if (rigidbody_.Get() != &rigidbody) {
    Detach();
    rigidbody_ = &rigidbody;
  }
  btRigidBody* chassis = FindChassis();
  if (vehicle_ && chassis == chassis_ && world_ == &world) return true;
  Detach();
  if (!chassis || rigidbody.isKinematic) return false;
  world_ = &world;
  Build(*chassis, tuning);
  world_->addAction(this);
  return true;
}

VehicleBody::Layout VehicleBody::LayoutOf(const VehicleController& tuning) {
  Layout l;
  btRaycastVehicle::btVehicleTuning& t = l.tuning;
  t.m_suspensionStiffness = kSuspensionStiffness;
  t.m_suspensionCompression = kDampingCompression;
  t.m_suspensionDamping = kDampingRelaxation;
  t.m_maxSuspensionTravelCm = kRestLength * 100.0f;
  t.m_frictionSlip = kFrictionSlip * tuning.grip;
  t.m_maxSuspensionForce = 1e6f;  // never clip: the stiffness already scales with mass
  float x = std::max(0.1f, tuning.chassisSize.x * 0.5f - kInsetSide);
  float z = std::max(0.2f, tuning.chassisSize.z * 0.5f - kInsetEnd);
  l.connection[0] = {-x, kConnectionHeight, z};
  l.connection[1] = {x, kConnectionHeight, z};
  l.connection[2] = {-x, kConnectionHeight, -z};
  l.connection[3] = {x, kConnectionHeight, -z};
  l.restLength = kRestLength;
  l.radius = tuning.wheelRadius;
  l.rollInfluence = kRollInfluence;
  return l;
}

void VehicleBody::Build(btRigidBody& chassis, const VehicleController& tuning) {
  chassis_ = &chassis;
  raycaster_ = std::make_unique<WheelRaycaster>(*physics_, chassis);
  Layout l = LayoutOf(tuning);
  vehicle_ = std::make_unique<btRaycastVehicle>(l.tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z, as the engine's axes
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& wheel = vehicle_->addWheel(l.connection[i], l.direction, l.axle, l.restLength, l.radius, l.tuning, i < 2);
    wheel.m_rollInfluence = l.rollInfluence;
  }
  vehicle_->resetSuspension();
}

void VehicleBody::Detach() {
  if (world_ && vehicle_) world_->removeAction(this);
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
  world_ = nullptr;
}

void VehicleBody::Apply(const Drive& drive, float dt) {
  if (!vehicle_) return;
  float perWheelEngine = drive.engineForce / kWheels;
  // Bullet takes the brake as the largest impulse per step that may stop a wheel rolling.
  float perWheelBrake = drive.brakeForce / kWheels * dt;
  float rearHandbrake = drive.handbrakeForce / 2 * dt;
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& wheel = vehicle_->getWheelInfo(i);
    wheel.m_frictionSlip = kFrictionSlip * drive.grip;
    vehicle_->applyEngineForce(perWheelEngine, i);
    vehicle_->setBrake(perWheelBrake + (i >= 2 ? rearHandbrake : 0.0f), i);
    vehicle_->setSteeringValue(i < 2 ? drive.steerRadians : 0.0f, i);
  }
}

int VehicleBody::WheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  return n;
}

void VehicleBody::updateAction(btCollisionWorld*, btScalar dt) {
  // The chassis may have left the world since Attach; never touch a body that is gone, and
  // never push a kinematic one (its inverse mass is zero).
  if (!vehicle_ || FindChassis() != chassis_ || chassis_->isStaticOrKinematicObject()) return;
  vehicle_->updateVehicle(dt);
}
