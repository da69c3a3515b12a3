#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include "platform/driving_template.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/debug.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/time.h"
#include "platform/vehicle_kit.h"
#include "runtime/template/driving_viewpoint.h"
#include "runtime/template/traffic_spawn.h"
#include "runtime/template/traffic_lanes.h"

// Lane changes are smooth: ChangeLane sets the new lane at once and the car then slides
// sideways towards its centre at kLaneChangeSpeed.

namespace {
constexpr float kKmhToMs = 1.0f / 3.6f;
constexpr float kFirstCarAhead = 40.0f;   // m from the viewpoint to the nearest car at the start
constexpr float kMinGap = 16.0f;          // m between the origins of cars in one lane
constexpr float kGapJitter = 40.0f;       // m of random extra spacing
constexpr float kFarAhead = 200.0f;       // m past spawnAhead where a car that drove away is recycled
// Following: a car drives no faster than lets it stop, braking at kFollowBrake, kStandstill
// short of the car (or player) ahead, as that one would if it braked hard at once.
constexpr float kStandstill = 10.0f;      // m between origins when queued (a truck is 9 m long)
constexpr float kFollowBrake = 5.0f;      // m/s²
constexpr float kAccel = 10.0f;           // km/h per second
constexpr float kDecel = 30.0f;           // km/h per second, above kFollowBrake so that it keeps up
constexpr float kPlayerClearance = 40.0f;  // m behind the player in its lane where no car appears
constexpr float kLaneChangeSpeed = 3.0f;  // m/s sideways
constexpr float kLaneRoom = 12.0f;        // m of free lane needed beside a car to change into it
// m; the player this close sideways is in a car's way (half a truck's width and half a
// wide car's, and a little more).
constexpr float kSameLane = 2.4f;

float Direction(const TrafficCar& car) { return car.oncoming ? -1.0f : 1.0f; }
}  // namespace

HighwayTraffic::HighwayTraffic() : laneIndex_(std::make_unique<TrafficLanes>()) {}
HighwayTraffic::~HighwayTraffic() = default;

void HighwayTraffic::describe(TypeBuilder<HighwayTraffic>& t) {
  t.field("trafficCount", &HighwayTraffic::trafficCount)
      .field("lanes", &HighwayTraffic::lanes)
      .field("minSpeed", &HighwayTraffic::minSpeed)
      .field("maxSpeed", &HighwayTraffic::maxSpeed)
      .field("spawnAhead", &HighwayTraffic::spawnAhead)
      .field("recycleBehind", &HighwayTraffic::recycleBehind)
      .field("carTemplates", &HighwayTraffic::carTemplates)
      .namesTemplate()
      .field("twoWay", &HighwayTraffic::twoWay);
}

bool HighwayTraffic::IsOncomingLane(int lane) const {
  return twoWay && lane >= 0 && lane < static_cast<int>(lanes.size()) && lanes[static_cast<size_t>(lane)] <= 0.0f;
}

// Cars start spread over the lanes from kFirstCarAhead in front of the viewpoint, each lane
// filled front to back with random gaps.
void HighwayTraffic::Start() {
  if (carTemplates.empty() || lanes.empty() || trafficCount <= 0) {
    Debug::LogWarning("HighwayTraffic: no car templates, lanes or count; the road stays empty");
    return;
  }
  if (!viewpoint_) viewpoint_ = FindDrivingViewpoint();
  float viewZ = viewpoint_ ? viewpoint_->Position().z : transform->Position().z;
  const int layer = DrivingTemplate::Get().Settings().trafficLayer;
  ReadPlayer();
  const auto count = static_cast<size_t>(trafficCount);
  cars_.reserve(count);
  slots_.reserve(count);
  byLane_.reserve(count);
  rank_.reserve(count);
  slotSpeed_.reserve(count);
  carLane_.reserve(count);
  carZ_.reserve(count);
  carSlot_.reserve(count);
  // The furthest car in each lane along +z so far, lowest() while the lane is empty.
  std::vector<float> fronts(lanes.size(), std::numeric_limits<float>::lowest());
  for (int i = 0; i < trafficCount; ++i) {
    Rigidbody* rb = SpawnTrafficCar(carTemplates, i, layer);
    GameObject* go = rb->gameObject;
    auto* car = go->GetComponent<TrafficCar>();
    if (!car) car = go->AddComponent<TrafficCar>();
    car->traffic_ = this;
    car->body_ = rb;
    cars_.emplace_back(car);
    int lane = Random::Range(0, static_cast<int>(lanes.size()));
    float& front = fronts[static_cast<size_t>(lane)];
    float z = front == std::numeric_limits<float>::lowest() ? viewZ + kFirstCarAhead + Random::Range(0.0f, kGapJitter)
                                                            : front + kMinGap + Random::Range(0.0f, kGapJitter);
    Place(*car, lane, ClearOfPlayer(lane, z));
    front = std::max(front, car->transform->Position().z);
  }
}

void HighwayTraffic::Place(TrafficCar& car, int lane, float z) {
  car.lane = lane;
  car.oncoming = IsOncomingLane(lane);
  car.speed = Random::Range(minSpeed, maxSpeed);
  car.currentSpeed = car.speed;
  // A teleport of the transform, not a move: the body must not sweep through the road.
  car.transform->SetPosition({lanes[static_cast<size_t>(lane)], transform->Position().y, z});
  car.transform->SetRotation(car.oncoming ? Quaternion::Euler(0, 180, 0) : Quaternion::Identity());
}

// The first free place from spawnAhead on in a random lane: gaps between cars fill up
// before the lane grows, so a lane never runs away ahead of the camera. A car that drove
// away ahead moves only to a place short of `limit`: when its lane is full that far, it
// drives on where it is, out of sight, and tries again next step (rather than being put
// further ahead, where it would be recycled again at once). False when it stayed.
bool HighwayTraffic::Recycle(const Slot& slot, float viewZ, float limit) {
  const float from = viewZ + spawnAhead;
  // Cars waiting ahead retry every step. While every lane is full from `from` to the
  // limit, a retry stays whatever it draws, so it draws nothing: hundreds of waiting cars
  // cost a look each, not two draws and a search. (A lane holds about a dozen cars over
  // that stretch, so only a crowd of cars fills every lane.)
  const bool outOfReach = slot.position.z >= limit + kMinGap;
  if (outOfReach && laneIndex_->AllFull(from, kMinGap, limit)) return false;
  int lane = Random::Range(0, static_cast<int>(lanes.size()));
  float z = from + Random::Range(0.0f, kGapJitter);
  TrafficCar& car = *slot.car;
  // In a lane already found full to the same limit this step, the search would fail again.
  if (outOfReach && laneIndex_->KnownFull(lane, z, limit)) return false;
  z = laneIndex_->FreePlace(lane, z, kMinGap, limit, slot.carIndex);
  if (z > limit) return false;
  Place(car, lane, ClearOfPlayer(lane, z));
  slotSpeed_[static_cast<size_t>(slot.index)] = car.currentSpeed;
  carLane_[static_cast<size_t>(slot.carIndex)] = lane;
  laneIndex_->Insert(slot.carIndex, car.lane, car.transform->Position().z);
  return true;
}

// The nearest car ahead of `slot` in its lane and direction, or null; of cars equally far
// ahead, the first in slot order. Cars further ahead lie further along byLane_ in the
// direction of travel, and rounding the distances keeps their order, so the nearest ones
// are the first met.
const HighwayTraffic::Slot* HighwayTraffic::Leader(const Slot& slot) const {
  const Slot* leader = nullptr;
  float best = std::numeric_limits<float>::max();
  const TrafficCar& car = *slot.car;
  const int step = car.oncoming ? -1 : 1;
  const int count = static_cast<int>(byLane_.size());
  for (int at = rank_[static_cast<size_t>(slot.index)] + step; at >= 0 && at < count; at += step) {
    const Slot& other = slots_[static_cast<size_t>(byLane_[static_cast<size_t>(at)])];
    if (carLane_[static_cast<size_t>(other.carIndex)] != car.lane) break;
    float ahead = (other.position.z - slot.position.z) * Direction(car);
    if (!(ahead > 0)) continue;  // beside it
    if (ahead > best) break;
    if (ahead < best || other.index < leader->index) best = ahead, leader = &other;
  }
  return leader;
}

// Read off the lane index, which holds the same order (lane, then z, then creation order,
// which is slot order) over every live car; the cars that do not drive are left out.
void HighwayTraffic::OrderByLane() {
  byLane_.clear();
  for (size_t lane = 0; lane < laneIndex_->LaneCount(); ++lane)
    for (const TrafficLanes::Entry& e : laneIndex_->Lane(static_cast<int>(lane)))
      if (int slot = carSlot_[static_cast<size_t>(e.car)]; slot >= 0) byLane_.push_back(slot);
  rank_.resize(slots_.size());
  for (size_t i = 0; i < byLane_.size(); ++i) rank_[static_cast<size_t>(byLane_[i])] = static_cast<int>(i);
}

void HighwayTraffic::Drive(const Slot& slot, Vector3 view, float dt) {
  TrafficCar& car = *slot.car;
  Vector3 p = slot.position;
  const float farAhead = view.z + spawnAhead + kFarAhead;
  if (p.z < view.z - recycleBehind && Recycle(slot, view.z, std::numeric_limits<float>::infinity())) return;
  if (p.z > farAhead && Recycle(slot, view.z, farAhead)) return;
  float target = car.speed;
  auto follow = [&target](float gap, float leaderSpeed) {
    float room = std::max(0.0f, gap - kStandstill);
    target = std::min(target, leaderSpeed + std::sqrt(2.0f * kFollowBrake * room) * 3.6f);
    if (gap < kStandstill) target = std::min(target, leaderSpeed * 0.5f);  // too close: fall back
  };
  if (const Slot* leader = Leader(slot))
    follow(std::fabs(leader->position.z - p.z), slotSpeed_[static_cast<size_t>(leader->index)]);
  // Traffic does not ram the player from behind; oncoming cars keep coming (that is the
  // danger of driving against the traffic).
  float playerAhead = playerPosition_.z - p.z;
  if (hasPlayer_ && !car.oncoming && playerAhead > 0 && std::fabs(playerPosition_.x - p.x) < kSameLane)
    follow(playerAhead, std::max(playerSpeed_, 0.0f));
  car.currentSpeed = Mathf::MoveTowards(car.currentSpeed, target, (target < car.currentSpeed ? kDecel : kAccel) * dt);
  slotSpeed_[static_cast<size_t>(slot.index)] = car.currentSpeed;
  p.z += Direction(car) * car.currentSpeed * kKmhToMs * dt;
  p.x = Mathf::MoveTowards(p.x, lanes[static_cast<size_t>(car.lane)], kLaneChangeSpeed * dt);
  if (slot.body) {
    slot.body->MovePosition(p);  // moves in the physics step, after every car has driven
  } else {
    car.transform->SetPosition(p);
    laneIndex_->Insert(slot.carIndex, car.lane, p.z);
  }
}

void HighwayTraffic::FixedUpdate() {
  if (cars_.empty()) return;
  if (!viewpoint_) viewpoint_ = FindDrivingViewpoint();
  Vector3 view = viewpoint_ ? viewpoint_->Position() : transform->Position();
  ReadPlayer();
  slots_.clear();
  carLane_.clear();
  carZ_.clear();
  carSlot_.clear();
  slotSpeed_.clear();
  for (const Ref<TrafficCar>& ref : cars_) {
    TrafficCar* car = ref.Get();
    carLane_.push_back(car ? car->lane : -1);
    carZ_.push_back(car ? car->transform->Position().z : 0.0f);
    carSlot_.push_back(-1);
    if (!car || !car->gameObject->activeInHierarchy()) continue;
    carSlot_.back() = static_cast<int>(slots_.size());
    slots_.push_back({car, car->body_.Get(), car->transform->Position(), static_cast<int>(slots_.size()),
                      static_cast<int>(carSlot_.size() - 1)});
    slotSpeed_.push_back(car->currentSpeed);
  }
  laneIndex_->Refresh(lanes.size(), carLane_, carZ_);
  OrderByLane();
  const float dt = Time::deltaTime;
  for (const Slot& slot : slots_) Drive(slot, view, dt);
}

void HighwayTraffic::ReadPlayer() {
  VehicleController* player = VehicleKit::Get().ActivePlayerVehicle();
  hasPlayer_ = player && player->gameObject->activeInHierarchy();
  if (!hasPlayer_) return;
  playerPosition_ = player->transform->Position();
  playerSpeed_ = player->Speed() * player->transform->Forward().z;
}

// A car never appears on top of the player, nor right behind it where it could not stop:
// such a place in the player's lane moves on to just past the player.
float HighwayTraffic::ClearOfPlayer(int lane, float z) const {
  if (!hasPlayer_ || std::fabs(playerPosition_.x - lanes[static_cast<size_t>(lane)]) >= kSameLane) return z;
  float ahead = z - playerPosition_.z;
  return ahead > -kPlayerClearance && ahead < kMinGap ? playerPosition_.z + kMinGap : z;
}

bool HighwayTraffic::ChangeLane(TrafficCar& car) {
  const int count = static_cast<int>(lanes.size());
  int candidates[2];
  int n = 0;
  float z = car.transform->Position().z;
  for (int lane : {car.lane - 1, car.lane + 1}) {
    if (lane < 0 || lane >= count || IsOncomingLane(lane) != car.oncoming) continue;
    bool room = true;
    for (const auto& ref : cars_) {
      const TrafficCar* other = ref.Get();
      if (other && other != &car && other->lane == lane && std::fabs(other->transform->Position().z - z) < kLaneRoom) room = false;
    }
    if (room) candidates[n++] = lane;
  }
  if (n == 0) return false;
  car.lane = candidates[n == 1 ? 0 : Random::Range(0, 2)];
  return true;
}
