#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include "platform/driving_template.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "tests/support/driving_fixture.h"

namespace {
class TrafficTest : public DrivingFixture {
 public:
  HighwayTraffic* Traffic() { return GameObject::Find("Traffic")->GetComponent<HighwayTraffic>(); }
  Transform* Camera() { return GameObject::Find("Chase")->transform; }
  std::vector<TrafficCar*> Cars() {
    std::vector<TrafficCar*> out;
    for (const auto& ref : Traffic()->Cars()) out.push_back(ref.Get());
    return out;
  }
  // No two cars of one lane closer than a car length and a bit.
  void ExpectNoOverlap() {
    auto cars = Cars();
    for (TrafficCar* a : cars)
      for (TrafficCar* b : cars)
        if (a != b && a->lane == b->lane) {
          EXPECT_GT(std::fabs(a->transform->Position().z - b->transform->Position().z), 9.0f)
              << a->gameObject->name << " and " << b->gameObject->name;
        }
  }
};
}  // namespace

TEST_F(TrafficTest, CarsAreSolidKinematicBodiesOnTheTrafficLayerDrivingAheadInTheirLanes) {
  StartScene(std::string(kChaseCamera) + ", " + TrafficObject(false));
  Frames(2);
  HighwayTraffic* traffic = Traffic();
  const int layer = DrivingTemplate::Get().Settings().trafficLayer;
  ASSERT_EQ(Cars().size(), 16u);
  std::map<TrafficCar*, float> startZ;
  for (TrafficCar* car : Cars()) {
    EXPECT_EQ(car->gameObject->layer, layer);
    auto* rb = car->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic);
    auto* box = car->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_FALSE(car->oncoming);
    float z = car->transform->Position().z;
    EXPECT_GT(z, 30.0f);  // ahead of the camera at z = 0
    EXPECT_LT(z, traffic->spawnAhead + 200.0f);
    startZ[car] = z;
  }
  ExpectNoOverlap();
  Seconds(3);
  for (TrafficCar* car : Cars()) {
    Vector3 p = car->transform->Position();
    EXPECT_FLOAT_EQ(p.x, traffic->lanes[static_cast<size_t>(car->lane)]);
    EXPECT_GT(p.z, startZ[car] + 3 * 20.0f / 3.6f);  // at least a slow follower's pace
    EXPECT_GE(car->currentSpeed, 0.0f);
    EXPECT_LE(car->currentSpeed, traffic->maxSpeed);
  }
}

TEST_F(TrafficTest, CarsLeftBehindTheCameraReappearAheadOfIt) {
  // Four lanes; and one crowded lane, where every recycled car must find a gap.
  for (const std::string& trafficObject : {TrafficObject(false), TrafficObject(false, 30, "[2]")}) {
    StartScene(std::string(kChaseCamera) + ", " + trafficObject);
    Frames(2);
    HighwayTraffic* traffic = Traffic();
    for (float jump : {2000.0f, 2100.0f, 2105.0f, 4000.0f}) {
      Camera()->SetPosition({0, 3, jump});
      Frames(3);
      for (TrafficCar* car : Cars()) {
        float z = car->transform->Position().z;
        EXPECT_GE(z, jump - traffic->recycleBehind) << car->gameObject->name;
        EXPECT_FLOAT_EQ(car->transform->Position().x, traffic->lanes[static_cast<size_t>(car->lane)]);
        EXPECT_EQ(car->gameObject->layer, DrivingTemplate::Get().Settings().trafficLayer);
      }
      ExpectNoOverlap();
    }
  }
}

TEST_F(TrafficTest, ChangeLinesSlidesACarIntoANeighbouringLane) {
  StartScene(std::string(kChaseCamera) + ", " + TrafficObject(false, 1));
  Frames(2);
  TrafficCar* car = Cars().front();
  HighwayTraffic* traffic = Traffic();
  int from = car->lane;
  car->gameObject->SendMessage("ChangeLines");
  EXPECT_EQ(std::abs(car->lane - from), 1);
  Frames(2);
  float x = car->transform->Position().x;
  EXPECT_NE(x, traffic->lanes[static_cast<size_t>(car->lane)]);  // on its way, not teleported
  Seconds(2);
  EXPECT_FLOAT_EQ(car->transform->Position().x, traffic->lanes[static_cast<size_t>(car->lane)]);

  // From the edge lane the only way is inwards.
  car->lane = 0;
  Seconds(4);
  EXPECT_TRUE(traffic->ChangeLane(*car));
  EXPECT_EQ(car->lane, 1);
}

TEST_F(TrafficTest, TwoWayTrafficComesTowardsTheCameraInTheLanesLeftOfTheCentre) {
  StartScene(std::string(kChaseCamera) + ", " + TrafficObject(true, 24));
  Frames(2);
  HighwayTraffic* traffic = Traffic();
  std::map<TrafficCar*, float> startZ;
  for (TrafficCar* car : Cars()) startZ[car] = car->transform->Position().z;
  Seconds(1);
  int oncoming = 0;
  for (TrafficCar* car : Cars()) {
    float x = traffic->lanes[static_cast<size_t>(car->lane)];
    EXPECT_EQ(car->oncoming, x <= 0) << car->gameObject->name;
    float dz = car->transform->Position().z - startZ[car];
    if (car->oncoming) {
      ++oncoming;
      EXPECT_LT(dz, 0.0f);
      EXPECT_LT(car->transform->Forward().z, -0.99f);
      // Horn: an oncoming car only moves among the oncoming lanes.
      car->ChangeLines();
      EXPECT_LE(traffic->lanes[static_cast<size_t>(car->lane)], 0.0f);
    } else {
      EXPECT_GT(dz, 0.0f);
    }
  }
  EXPECT_GT(oncoming, 0);
}

TEST_F(TrafficTest, TheSameSeedReplaysCarAndTrafficBitForBit) {
  auto run = [&] {
    StartScene(std::string(kChaseCamera) + ", " + TrafficObject(true, 20));
    VehicleController* car = SpawnCar("car_sport", {2, 0.6f, 0});
    car->throttleInput = 1;
    car->boostInput = true;
    Seconds(4);
    car->steerInput = 0.3f;
    Seconds(4);
    std::vector<float> out;
    Vector3 p = car->transform->Position();
    out.insert(out.end(), {p.x, p.y, p.z, car->Speed(), car->NoS});
    for (TrafficCar* t : Cars()) {
      Vector3 q = t->transform->Position();
      out.insert(out.end(), {q.x, q.z, t->currentSpeed, static_cast<float>(t->lane)});
    }
    return out;
  };
  std::vector<float> first = run();
  std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

TEST_F(TrafficTest, TheRoadIsLaidEndToEndAheadOfTheCameraAsItMoves) {
  StartScene(kChaseCamera);  // the road of the fixture: 8 segments of 100 m
  auto* road = GameObject::Find("Road")->GetComponent<RoadPooling>();
  for (float z = 0; z <= 3000; z += 37.5f) {
    Camera()->SetPosition({0, 3, z});
    Frames(1);
    std::vector<float> centres;
    for (const auto& segment : road->Segments()) centres.push_back(segment->Position().z);
    std::sort(centres.begin(), centres.end());
    ASSERT_EQ(centres.size(), 8u);
    for (size_t i = 1; i < centres.size(); ++i) ASSERT_FLOAT_EQ(centres[i] - centres[i - 1], 100.0f) << "at " << z;
    EXPECT_LE(centres.front() - 50, z - 50) << "the road behind the camera";
    EXPECT_GE(centres.back() + 50, z + 550) << "the road ahead";
  }
}

TEST_F(TrafficTest, CarsQueueBehindAStandingPlayerInsteadOfRammingIt) {
  // A camera that stays at z = 0, so that traffic starts behind the player too.
  StartScene(R"({"name": "Fixed", "tag": "MainCamera", "components": [{"type": "Camera"}]}, )" +
             TrafficObject(false, 6, "[2]"));
  VehicleController* player = SpawnCar("car_sedan", {2, 0.6f, 200});
  player->canControl = false;  // parked: the kit holds it still
  Seconds(25);
  EXPECT_NEAR(player->transform->Position().z, 200.0f, 0.5f);
  int queued = 0;
  for (TrafficCar* car : Cars()) {
    float z = car->transform->Position().z;
    EXPECT_FALSE(z > 195 && z < 205) << car->gameObject->name << " at " << z;
    if (z < 200) {
      ++queued;
      EXPECT_LT(car->currentSpeed, 1.0f) << car->gameObject->name;
    }
  }
  EXPECT_GT(queued, 0);
  ExpectNoOverlap();
}

TEST_F(TrafficTest, ACarThatDroveAwayIntoAFullLaneWaitsOutOfSightInsteadOfJumpingFurtherAhead) {
  // One lane holds about 12 cars between spawnAhead (300 m) and the recycle limit (500 m):
  // with a camera that stays put, 40 cars drive away from it and fill that stretch.
  StartScene(R"({"name": "Fixed", "tag": "MainCamera", "components": [{"type": "Camera"}]}, )" +
             TrafficObject(false, 40, "[2]"));
  Frames(2);
  HighwayTraffic* traffic = Traffic();
  const float limit = traffic->spawnAhead + 200.0f;
  std::map<TrafficCar*, float> last;
  for (TrafficCar* car : Cars()) last[car] = car->transform->Position().z;
  int jumps = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Frames(1);
    for (TrafficCar* car : Cars()) {
      float z = car->transform->Position().z;
      if (std::fabs(z - last[car]) > 5.0f) {  // a recycle, not a step of driving
        ++jumps;
        ASSERT_LE(z, limit) << car->gameObject->name << " put at " << z << " in frame " << frame;
      }
      last[car] = z;
    }
  }
  EXPECT_GT(jumps, 0);
}

// More cars than the lanes hold up to the recycle limit: most of them queue past it and
// retry every step. While every lane is full to the limit, a retry stays whatever it would
// draw, so it draws nothing: the random stream moves only in the steps in which a car
// left behind the camera is recycled or a place opens up ahead.
TEST_F(TrafficTest, CarsWaitingForFullLanesDrawNothing) {
  StartScene(R"({"name": "Moving", "tag": "MainCamera", "components": [{"type": "Camera"}]}, )" +
             TrafficObject(false, 240, "[-2, 2]"));
  Transform* camera = GameObject::Find("Moving")->transform;
  Vector3 at;
  int drawn = 0;
  const int frames = 600;
  for (int frame = 0; frame < 2 * frames; ++frame) {
    at.z += 120.0f / 3.6f / 60.0f;  // faster than any car: the camera keeps passing them
    camera->SetPosition(at);
    Random::State before = Random::GetState();
    Frames(1);
    if (frame >= frames && !(Random::GetState() == before)) ++drawn;
  }
  EXPECT_LT(drawn, frames / 2);
}
