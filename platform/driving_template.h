#pragma once
// The data assets of the driving template: the car catalogue (assets/cars.json) and the
// highway settings (assets/highway_settings.json), and the template's highway traffic and
// endless road. Reached through DrivingTemplate::Get().

#include <memory>
#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

class GameObject;
class Renderer;
class Rigidbody;
class TrafficCar;
class TrafficLanes;
class VehicleController;

struct CarEntry {
  std::string templateName;  // object template of the car
  std::string name;          // shown in the garage
  int price = 0;
  bool unlocked = false;     // owned from the start
};

struct HighwaySettings {
  int minimumSpeedForGainScore = 60;     // km/h
  int minimumSpeedForHighSpeed = 100;    // km/h
  int minimumCollisionForGameOver = 10;  // m/s of relative speed
  int trafficLayer = 8;                  // layer index of traffic cars
  std::string explosionEffect;           // object template
  std::string hornClip;
  std::vector<std::string> gameplayClips;
  std::vector<std::string> mainMenuClips;  // soundtrack of the menu scene, one chosen per visit
  int totalDistanceMoneyMP = 100;        // per km
  int totalNearMissMoneyMP = 20;         // per near miss
  int totalOverspeedMoneyMP = 5;         // per second at high speed
  int totalOppositeDirectionMP = 8;      // per second against the traffic

  int TrafficLayerMask() const { return 1 << trafficLayer; }
};

class DrivingTemplate {
 public:
  virtual ~DrivingTemplate() = default;
  virtual const std::vector<CarEntry>& Cars() const = 0;
  virtual const HighwaySettings& Settings() const = 0;
  static DrivingTemplate& Get();
};

// Traffic of the highway: cars in lanes ahead of the camera, recycled ahead of it when they
// fall behind. Traffic cars are kinematic, on the settings' traffic layer, with solid
// colliders. With `twoWay`, the lanes at x <= 0 carry oncoming traffic. The cars are scene
// roots, placed in world coordinates: their pose is their local pose, so the physics world
// follows 30 moving bodies without walking a hierarchy for each.
class HighwayTraffic : public Component {
 public:
  int trafficCount = 30;
  std::vector<float> lanes{-6.0f, -2.0f, 2.0f, 6.0f};  // lane centres, x in m
  float minSpeed = 45.0f;    // km/h
  float maxSpeed = 90.0f;    // km/h
  float spawnAhead = 300.0f;   // m ahead of the camera where cars appear
  float recycleBehind = 40.0f;  // m behind the camera where cars are recycled
  std::vector<std::string> carTemplates{"traffic_sedan", "traffic_hatchback", "traffic_van", "traffic_truck"};
  bool twoWay = false;

  HighwayTraffic();
  ~HighwayTraffic() override;
  static void describe(TypeBuilder<HighwayTraffic>& t);
  void Start() override;
  void FixedUpdate() override;

  // Sends `car` to a neighbouring lane of its own direction that has room beside it; false
  // (and no change) when there is none.
  bool ChangeLane(TrafficCar& car);
  const std::vector<Ref<TrafficCar>>& Cars() const { return cars_; }
  bool IsOncomingLane(int lane) const;

 private:
  // A car as it stood at the start of the physics step.
  struct Slot {
    TrafficCar* car;
    Rigidbody* body;  // the car's kinematic body, or null to move its transform
    Vector3 position;
    int index;  // in slots_
    int carIndex;  // in cars_
  };
  void Drive(const Slot& slot, Vector3 view, float dt);
  bool Recycle(const Slot& slot, float viewZ, float limit);
  void Place(TrafficCar& car, int lane, float z);
  const Slot* Leader(const Slot& slot) const;
  void OrderByLane();
  void ReadPlayer();
  float ClearOfPlayer(int lane, float z) const;

  std::vector<Ref<TrafficCar>> cars_;  // in creation order, which fixes the update order
  // Scratch of FixedUpdate, sized once in Start: the cars that drive this step, and their
  // slot indices ordered by lane, then z, then index (with each slot's place in that order).
  std::vector<Slot> slots_;
  std::vector<int> byLane_;
  std::vector<int> rank_;
  // Per slot, its car's currentSpeed, kept equal to it through the step: the leader search
  // reads it here, in one array, rather than from a car somewhere on the heap.
  std::vector<float> slotSpeed_;
  // Every live car in its lane, current through the step (recycled cars move in it), so that
  // recycling and the order by lane cost O(cars) a step; with its scratch: per car, its lane
  // (-1 when gone; kept current through the step, so that the leader search reads it here
  // and not from the car) and z at the start of the step, and its slot (-1 when not driving).
  std::unique_ptr<TrafficLanes> laneIndex_;
  std::vector<int> carLane_;
  std::vector<float> carZ_;
  std::vector<int> carSlot_;
  Ref<Transform> viewpoint_;
  // The player vehicle this step: cars of its direction slow down behind it.
  bool hasPlayer_ = false;
  Vector3 playerPosition_;
  float playerSpeed_ = 0.0f;  // km/h along +z
};

// One traffic car: holds its lane and speed; "ChangeLines" moves it to a neighbouring lane.
class TrafficCar : public Component {
 public:
  int lane = 0;
  float speed = 60.0f;  // km/h along its direction
  bool oncoming = false;
  float currentSpeed = 0.0f;  // km/h in the last step; below `speed` while behind a slower car
  void ChangeLines();
  static void describe(TypeBuilder<TrafficCar>& t);

 private:
  friend class HighwayTraffic;
  Ref<HighwayTraffic> traffic_;  // the traffic that drives it
  Ref<Rigidbody> body_;          // its kinematic body, moved by the traffic
};

// The endless road: segments of `segmentLength` recycled ahead of the camera.
class RoadPooling : public Component {
 public:
  float segmentLength = 100.0f;
  int segmentCount = 6;
  std::string segmentTemplate = "road_segment";
  static void describe(TypeBuilder<RoadPooling>& t);
  void Start() override;
  void Update() override;
  // The segments, scene roots in world coordinates (static colliders whose pose is their
  // local pose), in the order they were laid.
  const std::vector<Ref<Transform>>& Segments() const { return segments_; }

 private:
  std::vector<Ref<Transform>> segments_;
  Ref<Transform> viewpoint_;
};

// The car-upgrade component on every player car: paint, wheels and three upgrade levels,
// kept in the stored settings under the car object's name followed by "BodyColor",
// "SelectedWheel", "SpeedLevel", "HandlingLevel" and "BrakeLevel". Apply shows them on the
// car: the paint is the body renderer's first material, the wheels the wheel renderers'
// material, and the levels raise the vehicle controller's tuning from its template values.
class ModApplier : public Component {
 public:
  Ref<Renderer> bodyRenderer;
  std::vector<Ref<Renderer>> wheelRenderers;
  std::vector<std::string> paints{"body_paint", "paint_red", "paint_blue", "paint_black", "paint_white"};
  std::vector<std::string> wheels{"wheel_stock", "wheel_sport", "wheel_chrome"};
  int maxLevel = 5;
  float speedPerLevel = 0.05f;     // share of top speed and torque added per level
  float handlingPerLevel = 0.03f;  // share of grip added per level
  float brakePerLevel = 0.08f;     // share of brake torque added per level

  std::string Key(const char* suffix) const;  // the car object's name followed by `suffix`
  // The stored values, each within its range (an out-of-range stored value reads as 0).
  int BodyColor() const;
  int SelectedWheel() const;
  int Level(const char* suffix) const;
  void Apply();

  void Awake() override;
  static void describe(TypeBuilder<ModApplier>& t);

 private:
  bool captured_ = false;
  float baseSpeed_ = 0, baseTorque_ = 0, baseGrip_ = 0, baseBrake_ = 0;
};

// The car-upgrade shop of the garage. It works on the car on display (the one active
// ModApplier of the scene) and spends "Currency" straight from the stored settings. A paint
// or wheel bought once is owned (the car's name followed by "OwnedColor" or "OwnedWheel" and
// the index) and free to choose again; an upgrade level costs `upgradePrice` times the level
// it reaches. Without the cash `notEnoughCash` is shown and nothing is spent.
class CarModShop : public Component {
 public:
  int paintPrice = 500;
  int wheelPrice = 800;
  int upgradePrice = 1000;
  Ref<GameObject> notEnoughCash;

  void BuyPaint(int index);
  void BuyWheel(int index);
  void UpgradeSpeed();
  void UpgradeHandling();
  void UpgradeBrake();

  static void describe(TypeBuilder<CarModShop>& t);

 private:
  ModApplier* Car() const;
  bool Spend(int price);
  void BuyOwned(int index, int count, const char* ownedSuffix, const char* selectedSuffix, int price);
  void Upgrade(const char* suffix);
};
