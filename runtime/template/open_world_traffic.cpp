#include <algorithm>
#include <cmath>
#include "platform/driving_template.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/time.h"
#include "platform/traffic_kit.h"
#include "platform/vehicle_kit.h"
#include "runtime/template/driving_viewpoint.h"
#include "runtime/template/traffic_spawn.h"

// Following, as on the highway: a car drives no faster than lets it stop kStandstill short
// of the car ahead in its lane, braking at kFollowBrake.

namespace {
constexpr float kKmhToMs = 1.0f / 3.6f;
constexpr float kStandstill = 9.0f;   // m between origins when queued
constexpr float kFollowBrake = 5.0f;  // m/s²
constexpr float kLookAhead = 45.0f;   // m ahead in the lane that a car watches
constexpr float kAccel = 12.0f;       // km/h per second
constexpr float kDecel = 40.0f;       // km/h per second
constexpr float kLaneHalfWidth = 2.0f;  // m sideways within which the player is in the lane
constexpr float kPlaceRoom = 14.0f;   // m free in the lane around a placed car
constexpr int kPlaceTries = 12;
constexpr float kEndMargin = 6.0f;    // m from a street's end where a car turns round
constexpr float kTurnRadius = 6.0f;   // m, of the arc round a junction's corner
// m before a junction where a car chooses whether to turn: before the corner's arc begins
// for either way round (a right turn's begins laneOffset + kTurnRadius before the crossing).
constexpr float kTurnLookahead = 25.0f;
// Where a car whose object is gone stands in the step's positions: beyond any look-ahead or
// placement room of the others.
constexpr Vector3 kNowhere{1e9f, 0.0f, 1e9f};

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void OpenWorldTraffic::describe(TypeBuilder<OpenWorldTraffic>& t) {
  using T = OpenWorldTraffic;
  t.field("trafficCount", &T::trafficCount)
      .field("streetStarts", &T::streetStarts)
      .field("streetEnds", &T::streetEnds)
      .field("laneOffset", &T::laneOffset)
      .field("roadHeight", &T::roadHeight)
      .field("minSpeed", &T::minSpeed)
      .field("maxSpeed", &T::maxSpeed)
      .field("spawnRadius", &T::spawnRadius)
      .field("nearestSpawn", &T::nearestSpawn)
      .field("recycleRadius", &T::recycleRadius)
      .field("turnChance", &T::turnChance)
      .field("carTemplates", &T::carTemplates)
      .namesTemplate();
}

float OpenWorldTraffic::StreetLength(int street) const {
  const auto s = static_cast<size_t>(street);
  if (s < lengths_.size()) return lengths_[s];
  return Vector3::Distance(Flat(streetStarts[s]), Flat(streetEnds[s]));
}

Vector3 OpenWorldTraffic::LanePoint(int street, float along, float direction) const {
  const auto s = static_cast<size_t>(street);
  const Vector3 a = Flat(streetStarts[s]);
  const Vector3 u = s < units_.size() ? units_[s] : (Flat(streetEnds[s]) - a).Normalized();
  const Vector3 heading = u * direction;
  return a + u * along + Vector3::Cross(Vector3::Up(), heading) * laneOffset;
}

// Crossings of every pair of streets, each kept from both sides, in the streets' order and
// along each street: a car looks them up by its street.
void OpenWorldTraffic::FindJunctions() {
  const int n = static_cast<int>(std::min(streetStarts.size(), streetEnds.size()));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const Vector3 p = Flat(streetStarts[static_cast<size_t>(i)]), r = Flat(streetEnds[static_cast<size_t>(i)]) - p;
      const Vector3 q = Flat(streetStarts[static_cast<size_t>(j)]), s = Flat(streetEnds[static_cast<size_t>(j)]) - q;
      const float cross = r.x * s.z - r.z * s.x;
      if (std::fabs(cross) < 1e-4f) continue;  // parallel streets never meet
      const Vector3 qp = q - p;
      const float t = (qp.x * s.z - qp.z * s.x) / cross;
      const float u = (qp.x * r.z - qp.z * r.x) / cross;
      if (t < 0 || t > 1 || u < 0 || u > 1) continue;
      junctions_.push_back({i, j, t * r.Magnitude(), u * s.Magnitude()});
    }
  std::sort(junctions_.begin(), junctions_.end(), [](const Junction& a, const Junction& b) {
    return a.street != b.street ? a.street < b.street : a.along < b.along;
  });
}

void OpenWorldTraffic::Start() {
  const size_t streets = std::min(streetStarts.size(), streetEnds.size());
  if (carTemplates.empty() || streets == 0 || trafficCount <= 0) {
    Debug::LogWarning("OpenWorldTraffic: no car templates, streets or count; the town stays empty");
    return;
  }
  for (size_t i = 0; i < streets; ++i) {
    const Vector3 d = Flat(streetEnds[i]) - Flat(streetStarts[i]);
    units_.push_back(d.Normalized());
    lengths_.push_back(d.Magnitude());
    headings_.push_back(Quaternion::LookRotation(units_.back(), Vector3::Up()));
    headings_.push_back(Quaternion::LookRotation(units_.back() * -1.0f, Vector3::Up()));
  }
  FindJunctions();
  viewpoint_ = FindDrivingViewpoint();
  const Vector3 view = viewpoint_ ? viewpoint_->Position() : transform->Position();
  const int layer = DrivingTemplate::Get().Settings().trafficLayer;
  cars_.reserve(static_cast<size_t>(trafficCount));
  positions_.reserve(static_cast<size_t>(trafficCount));
  for (int i = 0; i < trafficCount; ++i) {
    Rigidbody* rb = SpawnTrafficCar(carTemplates, i, layer);
    Car car;
    car.transform = rb->gameObject->transform;
    car.body = rb;
    cars_.push_back(car);
    positions_.push_back(car.transform->Position());
    // At the start cars may stand close to the camera: the town is already busy.
    if (!PlaceNear(cars_.back(), view, 0.0f)) PlaceNear(cars_.back(), view, -1.0f);
  }
}

// A random place in a lane from `minDistance` to spawnRadius of `view`, clear of the other
// cars; a negative distance takes any place clear of them. False (car unchanged) when no try fits.
bool OpenWorldTraffic::PlaceNear(Car& car, Vector3 view, float minDistance) {
  const int streets = static_cast<int>(std::min(streetStarts.size(), streetEnds.size()));
  for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
    const int street = Random::Range(0, streets);
    const float length = StreetLength(street);
    const float along = Random::Range(kEndMargin, std::max(kEndMargin, length - kEndMargin));
    const float direction = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    const Vector3 p = LanePoint(street, along, direction);
    const float d = Vector3::Distance(Flat(p), Flat(view));
    if (minDistance >= 0 && (d < minDistance || d > spawnRadius)) continue;
    const size_t self = static_cast<size_t>(&car - cars_.data());
    bool clear = true;
    for (size_t i = 0; i < cars_.size(); ++i)
      if (i != self && Vector3::Distance(Flat(positions_[i]), p) < kPlaceRoom) {
        clear = false;
        break;
      }
    if (!clear) continue;
    car.street = street;
    car.along = along;
    car.direction = direction;
    car.speed = Random::Range(minSpeed, maxSpeed);
    car.currentSpeed = car.speed;
    car.turning = false;
    Pose(car);
    // A teleport of the transform, not a move: the body must not sweep through the town.
    car.transform->SetPosition(LanePoint(street, along, direction) + Vector3::Up() * roadHeight);
    positions_[self] = car.transform->Position();
    return true;
  }
  return false;
}

Vector3 OpenWorldTraffic::Heading(const Car& car) const {
  return car.turning ? car.turn.HeadingAt(car.turned) : units_[static_cast<size_t>(car.street)] * car.direction;
}

void OpenWorldTraffic::Pose(Car& car) const {
  const Vector3 ground = car.turning ? car.turn.PointAt(car.turned) : LanePoint(car.street, car.along, car.direction);
  const Vector3 p = ground + Vector3::Up() * roadHeight;
  const Quaternion r = car.turning ? Quaternion::LookRotation(Heading(car), Vector3::Up())
                                   : headings_[2 * static_cast<size_t>(car.street) + (car.direction > 0 ? 0 : 1)];
  if (car.body) {
    car.body->MovePosition(p);
    car.body->MoveRotation(r);
  } else {
    car.transform->SetPosition(p);
    car.transform->SetRotation(r);
  }
}

// Metres to the nearest car (or the player) ahead in the same lane, kLookAhead when none.
float OpenWorldTraffic::RoomAhead(const Car& car) const {
  const size_t self = static_cast<size_t>(&car - cars_.data());
  const Vector3 here = positions_[self];
  const Vector3 heading = Heading(car);
  const Vector3 side = Vector3::Cross(Vector3::Up(), heading);
  float room = kLookAhead;
  // Only what lies within room ahead and kLaneHalfWidth aside can count; the bound has a
  // margin over the rounding of the two projections below, so it never drops such a car.
  float reach = (room * room + kLaneHalfWidth * kLaneHalfWidth) * 1.001f;
  auto consider = [&](Vector3 p) {
    const float dx = p.x - here.x, dz = p.z - here.z;
    if (dx * dx + dz * dz > reach) return;
    const Vector3 d{dx, 0.0f, dz};
    const float ahead = Vector3::Dot(d, heading);
    if (ahead > 0 && ahead < room && std::fabs(Vector3::Dot(d, side)) < kLaneHalfWidth) {
      room = ahead;
      reach = (room * room + kLaneHalfWidth * kLaneHalfWidth) * 1.001f;
    }
  };
  for (size_t i = 0; i < cars_.size(); ++i)
    if (i != self) consider(positions_[i]);
  if (VehicleController* player = VehicleKit::Get().ActivePlayerVehicle())
    if (player->gameObject->activeInHierarchy()) consider(player->transform->Position());
  return room;
}

bool OpenWorldTraffic::Fits(int street, float along) const {
  return along >= kEndMargin && along <= StreetLength(street) - kEndMargin;
}

// Passing the point kTurnLookahead before a junction (having been at `from`): now and then
// turn onto the crossing street, in either of its directions that has road left after the
// corner. The car is then that far into its turn.
bool OpenWorldTraffic::TurnAtJunction(Car& car, float from) {
  for (const Junction& j : junctions_) {
    if (j.street != car.street) continue;
    const float choose = j.along - car.direction * kTurnLookahead;
    if ((from - choose) * car.direction >= 0 || (car.along - choose) * car.direction < 0) continue;
    if (Random::Range(0.0f, 1.0f) >= turnChance) return false;
    const float direction = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    return TurnOnto(car, choose, j.other, direction) || TurnOnto(car, choose, j.other, -direction);
  }
  return false;
}

bool OpenWorldTraffic::TurnOnto(Car& car, float from, int street, float direction) const {
  const Vector3 out = units_[static_cast<size_t>(street)] * direction;
  TurnPath path;
  if (!TurnPath::Corner(LanePoint(car.street, from, car.direction), Heading(car), LanePoint(street, 0.0f, direction), out,
                        kTurnRadius, path))
    return false;
  const float exitAlong = Vector3::Dot(path.End() - Flat(streetStarts[static_cast<size_t>(street)]),
                                       units_[static_cast<size_t>(street)]);
  if (!Fits(street, exitAlong)) return false;
  car.turn = path;
  car.turned = (car.along - from) * car.direction;
  car.nextStreet = street;
  car.nextAlong = exitAlong;
  car.nextDirection = direction;
  car.turning = true;
  FollowTurn(car, 0.0f);
  return true;
}

// Past the last place before a street's end: turn round across the centre line onto the
// other lane, as far into the turn as the car got past that place.
void OpenWorldTraffic::TurnRoundAtEnd(Car& car) {
  const float last = std::max(kEndMargin, StreetLength(car.street) - kEndMargin);
  if (car.direction > 0 ? car.along <= last : car.along >= kEndMargin) return;
  const float limit = car.direction > 0 ? last : kEndMargin;
  const float past = std::fabs(car.along - limit);
  car.along = limit;
  car.turn = TurnPath::TurnRound(LanePoint(car.street, limit, car.direction), Heading(car), laneOffset);
  car.turned = past;
  car.nextStreet = car.street;
  car.nextAlong = limit;
  car.nextDirection = -car.direction;
  car.turning = true;
  FollowTurn(car, 0.0f);
}

// On along the turn; at its end the car drives on in its new lane by what is left over.
void OpenWorldTraffic::FollowTurn(Car& car, float distance) const {
  car.turned += distance;
  const float left = car.turned - car.turn.Length();
  if (left < 0) return;
  car.turning = false;
  car.street = car.nextStreet;
  car.direction = car.nextDirection;
  car.along = car.nextAlong + car.direction * left;
}

void OpenWorldTraffic::Drive(Car& car, Vector3 view, float dt) {
  if (Vector3::Distance(Flat(positions_[static_cast<size_t>(&car - cars_.data())]), Flat(view)) > recycleRadius) {
    if (PlaceNear(car, view, nearestSpawn)) ++recycled_;
    return;
  }
  const float room = std::max(0.0f, RoomAhead(car) - kStandstill);
  const float safe = std::sqrt(2.0f * kFollowBrake * room) / kKmhToMs;
  const float target = std::min(car.speed, safe);
  car.currentSpeed = Mathf::MoveTowards(car.currentSpeed, target, (target < car.currentSpeed ? kDecel : kAccel) * dt);
  const float distance = car.currentSpeed * kKmhToMs * dt;
  if (car.turning) {
    FollowTurn(car, distance);
  } else {
    const float from = car.along;
    car.along += car.direction * distance;
    if (!TurnAtJunction(car, from)) TurnRoundAtEnd(car);
  }
  Pose(car);
}

void OpenWorldTraffic::FixedUpdate() {
  if (cars_.empty()) return;
  if (!viewpoint_) viewpoint_ = FindDrivingViewpoint();
  const Vector3 view = viewpoint_ ? viewpoint_->Position() : transform->Position();
  const float dt = Time::deltaTime;
  for (size_t i = 0; i < cars_.size(); ++i) positions_[i] = cars_[i].transform ? cars_[i].transform->Position() : kNowhere;
  for (Car& car : cars_)
    if (car.transform) Drive(car, view, dt);
}
