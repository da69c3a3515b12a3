#pragma once
// The traffic kit's open-world spawner: kinematic traffic cars that drive the lanes of a
// town's straight streets, turn at the junctions where streets cross, keep their distance
// to the car ahead (and to the player), appear around the viewpoint (the vehicle camera)
// and are recycled to somewhere else around it once they are out of its range. The cars
// are made once, in Start, and reused: driving allocates nothing. They sit on the highway
// settings' traffic layer with solid colliders, as scene roots in world coordinates.
//
// Streets are centre lines from streetStarts[i] to streetEnds[i] (in the ground plane);
// traffic keeps to the right, laneOffset from the centre line.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/turn_path.h"

class Rigidbody;

class OpenWorldTraffic : public Component {
 public:
  int trafficCount = 24;
  std::vector<Vector3> streetStarts;
  std::vector<Vector3> streetEnds;
  float laneOffset = 3.0f;      // m right of a street's centre line
  float roadHeight = 0.0f;      // m, world height of the streets (the cars' origins)
  float minSpeed = 30.0f;       // km/h
  float maxSpeed = 55.0f;       // km/h
  float spawnRadius = 200.0f;   // m around the viewpoint within which cars are placed
  float nearestSpawn = 70.0f;   // m: a recycled car never appears closer than this
  float recycleRadius = 240.0f;  // m: a car further away is recycled
  float turnChance = 0.4f;      // at each junction
  std::vector<std::string> carTemplates{"traffic_sedan", "traffic_hatchback", "traffic_van"};

  void Start() override;
  void FixedUpdate() override;

  // One car's place on the streets.
  struct Car {
    Ref<Transform> transform;
    Rigidbody* body = nullptr;
    int street = 0;
    float along = 0.0f;      // m from the street's start
    float direction = 1.0f;  // +1 towards the end, -1 towards the start
    float speed = 0.0f;      // km/h it wants
    float currentSpeed = 0.0f;  // km/h in the last step
    // While turning (at a junction or round at a street's end) the car follows `turn`,
    // `turned` m along it so far, and then drives on along nextStreet from nextAlong towards
    // nextDirection; street, along and direction still tell where the turn began.
    bool turning = false;
    TurnPath turn;
    float turned = 0.0f;
    int nextStreet = 0;
    float nextAlong = 0.0f;
    float nextDirection = 1.0f;
  };
  const std::vector<Car>& Cars() const { return cars_; }
  int JunctionCount() const { return static_cast<int>(junctions_.size()); }
  int Recycled() const { return recycled_; }
  // The lane point and heading of a place on a street.
  Vector3 LanePoint(int street, float along, float direction) const;

  static void describe(TypeBuilder<OpenWorldTraffic>& t);

 private:
  struct Junction {
    int street, other;
    float along, otherAlong;  // m from each street's start
  };
  void FindJunctions();
  bool PlaceNear(Car& car, Vector3 view, float minDistance);
  void Drive(Car& car, Vector3 view, float dt);
  float RoomAhead(const Car& car) const;
  bool TurnAtJunction(Car& car, float from);
  bool TurnOnto(Car& car, float from, int street, float direction) const;
  void TurnRoundAtEnd(Car& car);
  void FollowTurn(Car& car, float distance) const;
  bool Fits(int street, float along) const;
  Vector3 Heading(const Car& car) const;
  void Pose(Car& car) const;
  float StreetLength(int street) const;

  // Per street, made in Start: the unit vector from start to end and the length, m.
  std::vector<Vector3> units_;
  std::vector<float> lengths_;
  // Per street, made in Start: a car's rotation heading towards the end ([2i]) and towards
  // the start ([2i + 1]).
  std::vector<Quaternion> headings_;
  std::vector<Car> cars_;
  // Where each car of cars_ stood when this step began (kinematic moves land in the physics
  // step; a teleport updates its entry), so that each car's look along its lane and each
  // placement's room check read plain vectors instead of every other car's transform.
  std::vector<Vector3> positions_;
  std::vector<Junction> junctions_;  // each crossing twice, once from each street
  Ref<Transform> viewpoint_;
  int recycled_ = 0;
};
