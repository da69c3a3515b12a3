#pragma once
// The vehicle-physics kit: the car controller on every drivable car, the chase camera, the
// on-screen pedal buttons, and the kit service that spawns cars and hands control over.
// The components are declared here and implemented by the runtime (on Bullet's raycast
// vehicle); the service is an interface reached through VehicleKit::Get().

#include <memory>
#include <string>
#include <vector>
#include "platform/engine/collision.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

struct VehicleBody;  // the runtime's simulation state of one car

// VehicleController: drives one car. Inputs are 0..1 (steer -1..1) and are written each
// frame by the pedal buttons for the active player vehicle, or directly by code.
class Rigidbody;

class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // Tuning, set on the car's template.
  float maxspeed = 200.0f;         // km/h, top speed without boost
  float maxEngineTorque = 2200.0f;  // N·m summed over the driven wheels
  float brakeTorque = 3000.0f;
  float steerAngle = 35.0f;         // degrees at full lock, low speed
  float grip = 1.0f;                // tyre friction multiplier
  float wheelRadius = 0.36f;        // m
  Vector3 chassisSize{1.8f, 0.7f, 4.2f};  // m, collider of the body

  // Control.
  bool canControl = true;
  bool engineRunning = true;
  bool isPlayerVehicle = false;
  float throttleInput = 0.0f;
  float brakeInput = 0.0f;
  float steerInput = 0.0f;
  bool boostInput = false;  // the nitro button's pressed state
  float handbrakeInput = 0.0f;  // 0..1, rear wheels only

  // Fuel, litres.
  bool useFuelConsumption = false;
  float fuelTankCapacity = 60.0f;
  float fuelTank = 60.0f;
  float fuelConsumptionRate = 0.05f;  // litres per second at full throttle

  // Nitro gauge 0..100: drains while boosting, refills otherwise.
  float NoS = 100.0f;
  float nosDrainRate = 20.0f;   // per second while boosting
  float nosRefillRate = 8.0f;   // per second otherwise
  float nosTorqueBoost = 1.6f;  // torque multiplier while boosting
  float nosTopSpeedBoost = 1.25f;  // top-speed multiplier while boosting

  // Headlights: low beams for night and rain, high beams flash with the horn.
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;

  bool useDamage = true;
  // Game time of the last collision the game counted as a hard hit on this car; the game
  // spaces its hit reports by it.
  float LastTIme = -1000.0f;
  // Runs after the controller has handled a collision of its car (damage, sounds).
  Event<Collision&> collisionHandled;

  float Speed() const;  // km/h, along the car's forward axis (negative when rolling back)
  int WheelsOnGround() const;  // wheels whose ray touched the ground in the last step
  void StartEngine();
  void KillEngine();
  void StartEngineInstantly();

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

  static void describe(TypeBuilder<VehicleController>& t);

 private:
  // The car's Rigidbody, looked up again only when it is gone.
  Rigidbody* Chassis() const;

  std::unique_ptr<VehicleBody> body_;
  mutable Ref<Rigidbody> chassis_;
};

// The chase camera of the kit, following the player vehicle.
class Camera;

class VehicleCamera : public Component {
 public:
  Ref<GameObject> playerCar;
  float TPSHeight = 2.5f;
  float TPSDistance = 6.5f;
  float TPSMaximumFOV = 52.0f;
  float TPSMinimumFOV = 45.0f;

  void LateUpdate() override;
  static void describe(TypeBuilder<VehicleCamera>& t);

 private:
  // Looked up again only when the followed car changes.
  Ref<GameObject> followed_;
  Ref<VehicleController> controller_;
  Ref<Camera> camera_;
};

// What a pedal button feeds into the active player vehicle.
enum class PedalRole { Gas = 0, Brake = 1, Left = 2, Right = 3, Nitro = 4, Handbrake = 5 };

// An on-screen touch button of the kit. While pressed its input rises at `sensitivity` per
// second towards 1; released it falls at `gravity` per second towards 0.
class PedalButton : public Component {
 public:
  PedalRole role = PedalRole::Gas;
  bool pressing = false;
  float input = 0.0f;
  float sensitivity = 5.0f;
  float gravity = 5.0f;

  // The controls a player touches; overridden to add behaviour to a press or release.
  virtual void OnPress() { pressing = true; }
  virtual void OnRelease() { pressing = false; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The enabled buttons, in the order they were enabled.
  static const std::vector<PedalButton*>& Active();
  static void describe(TypeBuilder<PedalButton>& t);
};

struct VehicleSpawn {
  std::string templateName;  // from assets/templates/
  Vector3 position;
  Quaternion rotation;
  bool registerAsPlayer = true;
  bool controllable = false;
  bool engineRunning = true;
};

// The kit service.
class VehicleKit {
 public:
  virtual ~VehicleKit() = default;
  // Creates the car; null when the template has no VehicleController.
  virtual VehicleController* Spawn(const VehicleSpawn& spawn) = 0;
  virtual void SetControl(VehicleController* vehicle, bool controllable) = 0;
  virtual void RegisterPlayerVehicle(VehicleController* vehicle) = 0;
  virtual VehicleController* ActivePlayerVehicle() = 0;
  virtual VehicleCamera* ActiveCamera() = 0;

  static VehicleKit& Get();
};
