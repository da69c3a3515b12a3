/*
 * Drives cars spawned from the repository's templates along the endless road and checks speed,
 * steering, boost, fuel, engine start and collisions. Each test starts a scene, spawns a car,
 * writes its input fields directly (these scenes hold no pedals) and lets simulated seconds pass
 * before reading the result. Inputs stay in force until written again, so later steps of a test
 * build on the earlier ones. Most bounds leave room for the physics, while gauges and tanks are
 * compared with worked-out amounts.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "platform/engine/collision.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "tests/support/driving_fixture.h"

namespace {
class VehicleControllerTest : public DrivingFixture {};

// One car template with the speeds expected of it.
struct TopSpeedCase {
  const char* car;
  float maxspeed;  // km/h, as its template says
  float after5s;   // km/h it passes within 5 s of full throttle from rest
};
}  // namespace

TEST_F(VehicleControllerTest, FullThrottleReachesAPlausibleSpeedAndSettlesJustUnderTheTopSpeed) {
  for (TopSpeedCase c : {TopSpeedCase{"car_hatch", 170, 55}, TopSpeedCase{"car_sedan", 190, 55},
                         TopSpeedCase{"car_super", 300, 110}}) {
    SCOPED_TRACE(c.car);
    // A new scene for each car, so it starts at rest on an empty road.
    StartScene();
    VehicleController* car = SpawnCar(c.car);
    ASSERT_NE(car, nullptr);
    // Confirms the template's figure first, because the bounds below are computed from the table's
    // copy of it.
    EXPECT_FLOAT_EQ(car->maxspeed, c.maxspeed);
    car->throttleInput = 1;
    Seconds(5);
    EXPECT_GT(car->Speed(), c.after5s);
    Seconds(35);
    // 40 s in all have passed. The sedan, for example, must now be between 180.5 and 190 km/h.
    EXPECT_GT(car->Speed(), c.maxspeed * 0.95f);
    EXPECT_LE(car->Speed(), c.maxspeed);
    // Still upright on its four wheels in the middle of the road.
    EXPECT_EQ(car->WheelsOnGround(), 4);
    EXPECT_NEAR(car->transform->Position().x, 0.0f, 0.5f);
    EXPECT_GT(car->transform->Up().y, 0.99f);
  }
}

TEST_F(VehicleControllerTest, ThrottleDoesNothingWithoutControlOrWithTheEngineOff) {
  struct Case {
    bool canControl, engineRunning;
  };
  // One switch is off in each round, so each is shown to be enough to cut the throttle by itself.
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "canControl " << c.canControl << " engine " << c.engineRunning);
    StartScene();
    VehicleController* car = SpawnCar("car_sedan");
    car->canControl = c.canControl;
    car->engineRunning = c.engineRunning;
    car->throttleInput = 1;
    Seconds(3);
    EXPECT_LT(std::fabs(car->Speed()), 1.0f);
    EXPECT_EQ(car->WheelsOnGround(), 4);
  }
}

TEST_F(VehicleControllerTest, SteeringTurnsRightWithPositiveInputAndTheBrakeStopsThenReverses) {
  StartScene();
  VehicleController* car = SpawnCar("car_sedan");
  car->throttleInput = 1;
  // The car needs speed before steering can turn it.
  Seconds(6);
  car->steerInput = 1;
  Seconds(1);
  EXPECT_GT(car->transform->Forward().x, 0.05f);
  EXPECT_GT(car->transform->Position().x, 0.5f);
  car->steerInput = 0;
  car->throttleInput = 0;
  car->brakeInput = 1;
  // -1 means not stopped yet. It can't be mistaken for a position, since the car started at z = 0
  // and has driven forward.
  float stoppedAt = -1;
  // Steps single frames to catch the stop itself, before the held brake starts to reverse the car;
  // gives up after 600 frames, 10 s, and the assertion below then fails on -1.
  for (int i = 0; i < 600 && stoppedAt < 0; ++i) {
    Frames(1);
    if (car->Speed() < 0.5f) stoppedAt = car->transform->Position().z;
  }
  ASSERT_GE(stoppedAt, 0.0f);
  // Held on, the brake then backs the car away slowly.
  Seconds(6);
  // Speed is signed, so reversing reads negative: between 20 and 30 km/h backwards.
  EXPECT_LT(car->Speed(), -20.0f);
  EXPECT_GE(car->Speed(), -30.0f);
  EXPECT_LT(car->transform->Position().z, stoppedAt - 10.0f);
}

TEST_F(VehicleControllerTest, NitroGaugeDrainsWhileBoostingStaysWithinItsBoundsAndRefillsOtherwise) {
  StartScene();
  VehicleController* car = SpawnCar("car_sedan");
  car->nosDrainRate = 20;
  car->nosRefillRate = 8;
  car->boostInput = true;
  Seconds(2);
  // The gauge starts full at 100 and loses 20 a second: 100 - 2 × 20 = 60.
  EXPECT_NEAR(car->NoS, 60.0f, 0.5f);
  Seconds(5);  // would be -40 unclamped; holding the button keeps it empty
  EXPECT_FLOAT_EQ(car->NoS, 0.0f);
  car->boostInput = false;
  Seconds(2);
  // From empty, 2 s at 8 a second give 16.
  EXPECT_NEAR(car->NoS, 16.0f, 0.5f);
  Seconds(20);
  // 16 + 20 × 8 would be 176; the gauge stops at 100.
  EXPECT_FLOAT_EQ(car->NoS, 100.0f);
  // Without control the input is not applied: the gauge refills.
  car->NoS = 50;
  car->canControl = false;
  car->boostInput = true;
  Seconds(1);
  // 50 + 8 × 1 = 58, although the boost input is still held.
  EXPECT_NEAR(car->NoS, 58.0f, 0.5f);
}

TEST_F(VehicleControllerTest, BoostRaisesTheTopSpeed) {
  StartScene();
  VehicleController* car = SpawnCar("car_hatch");
  car->throttleInput = 1;
  // Long enough to get near the normal limit, so the gain that follows comes from the boost and
  // not from unfinished acceleration.
  Seconds(30);
  float plain = car->Speed();
  car->nosDrainRate = 0;  // an endless boost
  car->boostInput = true;
  Seconds(20);
  EXPECT_LE(plain, car->maxspeed);
  // For the hatch's 170 km/h this asks for more than 187, while nosTopSpeedBoost sets the ceiling.
  EXPECT_GT(car->Speed(), car->maxspeed * 1.1f);
  EXPECT_LE(car->Speed(), car->maxspeed * car->nosTopSpeedBoost);
}

TEST_F(VehicleControllerTest, AnEmptyTankStopsTheEngineAndTheCarCoasts) {
  StartScene();
  VehicleController* car = SpawnCar("car_sedan");
  car->useFuelConsumption = true;
  car->fuelTank = 0.5f;
  car->fuelConsumptionRate = 0.25f;  // litres a second at full throttle
  car->throttleInput = 1;
  Seconds(1.5);
  EXPECT_TRUE(car->engineRunning);
  // 0.5 - 1.5 × 0.25 = 0.125 litres left. The tank runs dry at 2 s, halfway through the next
  // second, and stops at 0.
  EXPECT_NEAR(car->fuelTank, 0.125f, 0.01f);
  Seconds(1);
  EXPECT_FLOAT_EQ(car->fuelTank, 0.0f);
  EXPECT_FALSE(car->engineRunning);
  // Full throttle is still held from here on, so the falling speed shows that a stopped engine
  // gives no drive.
  float atStop = car->Speed();
  Seconds(2);
  EXPECT_GT(atStop, 20.0f);
  EXPECT_LT(car->Speed(), atStop);
  // Without the consumption switch the tank is untouched.
  car->useFuelConsumption = false;
  car->fuelTank = 10;
  // The empty tank stopped the engine; it has to run again for the unchanged tank to mean
  // anything.
  car->StartEngineInstantly();
  Seconds(1);
  EXPECT_FLOAT_EQ(car->fuelTank, 10.0f);
}

TEST_F(VehicleControllerTest, StartEngineCranksFirstWhileInstantStartRunsAtOnce) {
  StartScene();
  VehicleController* car = SpawnCar("car_sedan");
  car->KillEngine();
  car->StartEngine();
  EXPECT_FALSE(car->engineRunning);
  // Cranking takes longer than 0.2 s and is over by 0.7 s.
  Seconds(0.2);
  EXPECT_FALSE(car->engineRunning);
  Seconds(0.5);
  EXPECT_TRUE(car->engineRunning);
  car->KillEngine();
  car->StartEngineInstantly();
  EXPECT_TRUE(car->engineRunning);
}

TEST_F(VehicleControllerTest, ACollisionRaisesTheHookAfterTheControllerHandledIt) {
  StartScene(R"({"name": "Wall", "layer": 3, "position": [0, 1, 40],
                 "components": [{"type": "BoxCollider", "size": [10, 2, 1]}]})");
  VehicleController* car = SpawnCar("car_sedan");
  std::vector<std::string> hits;
  Vector3 relative;
  // `hits` keeps all collisions in order, while `relative` is overwritten by each, so it describes
  // the latest one.
  car->collisionHandled.Add([&](Collision& c) {
    hits.push_back(c.gameObject ? c.gameObject->name : "?");
    relative = c.relativeVelocity;
  });
  car->throttleInput = 1;
  Seconds(6);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), "Wall");
  EXPECT_LT(relative.z, -5.0f);  // the wall came at the car, seen from the car
}

TEST_F(VehicleControllerTest, AHardKnockDoesNotRollTheCarOver) {
  StartScene();
  VehicleController* car = SpawnCar("car_sedan");
  car->throttleInput = 1;
  Seconds(4);
  auto* rb = car->GetComponent<Rigidbody>();
  // Spin about the forward axis is a roll, here at 16 radians a second.
  rb->angularVelocity = car->transform->Forward() * 16.0f;  // a side hit that would land the car on its roof
  // Up().y is the cosine of the tilt: 1 when upright, about 0.95 at 18°. The loop keeps the lowest
  // value, since the car may be level again by its end.
  float leastUp = 1;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    leastUp = std::min(leastUp, car->transform->Up().y);
  }
  EXPECT_LT(leastUp, 0.95f);  // it did tip, by more than 18°
  // Given 2 s, the car must be level on four wheels and still moving at over 60 km/h, so it wasn't
  // stopped or put back to recover.
  Seconds(2);
  EXPECT_GT(car->transform->Up().y, 0.99f);
  EXPECT_EQ(car->WheelsOnGround(), 4);
  EXPECT_GT(car->Speed(), 60.0f);
}
