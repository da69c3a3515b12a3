/*
 * Checks the parts that connect a car to its player: VehicleKit, which spawns cars and tracks the
 * active player vehicle, the pedal buttons that feed that vehicle's inputs, and the camera that
 * follows it. Spawning a player car hands it to both the kit and the scene's camera, so the tests
 * start the scene with the camera or pedals first. Pedal and camera values move gradually, so the
 * tests let time pass before comparing them.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"
#include "tests/support/driving_fixture.h"

namespace {
// The chase test measures these numbers as offsets from the car: 2.5 up and 6.5 behind, with 45 as
// the field of view at rest.
const char* kTunedChaseCamera = R"({"name": "Chase", "tag": "MainCamera", "position": [0, 3, -7],
  "components": [{"type": "Camera", "fieldOfView": 45}, {"type": "VehicleCamera", "TPSHeight": 2.5, "TPSDistance": 6.5}]})";
// Only "Gas" sets its own rates, 5 a second rising and 2 falling, which the pedal test uses in its
// sums; the others keep their defaults.
const char* kPedals = R"({"name": "HUD", "children": [
  {"name": "Gas", "components": [{"type": "PedalButton", "role": "Gas", "sensitivity": 5, "gravity": 2}]},
  {"name": "Brake", "components": [{"type": "PedalButton", "role": "Brake"}]},
  {"name": "Left", "components": [{"type": "PedalButton", "role": "Left"}]},
  {"name": "Right", "components": [{"type": "PedalButton", "role": "Right"}]},
  {"name": "Nitro", "components": [{"type": "PedalButton", "role": "Nitro"}]}]})";

// The result of Find is used unchecked, so the path must exist in the running scene.
PedalButton* Pedal(const char* path) { return GameObject::Find(path)->GetComponent<PedalButton>(); }

class VehicleKitTest : public DrivingFixture {};
}  // namespace

TEST_F(VehicleKitTest, SpawnPlacesTheCarAndRegistersItAsThePlayerVehicleOfTheCamera) {
  StartScene(kTunedChaseCamera);
  VehicleKit& kit = VehicleKit::Get();
  // The three flags are, in order, player vehicle, controllable and engine running, as the checks
  // below show.
  VehicleSpawn spawn{"car_coupe", {2, 0.6f, 10}, Quaternion::Identity(), true, false, true};
  VehicleController* car = kit.Spawn(spawn);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform->Position(), Vector3(2, 0.6f, 10));
  EXPECT_TRUE(car->isPlayerVehicle);
  EXPECT_FALSE(car->canControl);
  EXPECT_TRUE(car->engineRunning);
  EXPECT_EQ(kit.ActivePlayerVehicle(), car);
  ASSERT_NE(kit.ActiveCamera(), nullptr);
  EXPECT_EQ(kit.ActiveCamera()->playerCar.Get(), car->gameObject);
  // Control can be granted later, for a car spawned without it.
  kit.SetControl(car, true);
  EXPECT_TRUE(car->canControl);

  // A second player vehicle takes over; the first is a plain car again.
  VehicleController* other = kit.Spawn({"car_hatch", {-2, 0.6f, 10}, Quaternion::Identity(), true, true, false});
  EXPECT_FALSE(car->isPlayerVehicle);
  EXPECT_TRUE(other->isPlayerVehicle);
  EXPECT_FALSE(other->engineRunning);
  EXPECT_EQ(kit.ActiveCamera()->playerCar.Get(), other->gameObject);

  // A template without a controller leaves nothing behind.
  EXPECT_EQ(kit.Spawn({"road_segment", {}, Quaternion::Identity(), true, true, true}), nullptr);
  EXPECT_EQ(GameObject::Find("RoadSegment"), nullptr);
  // A failed spawn doesn't displace the current player vehicle.
  EXPECT_EQ(kit.ActivePlayerVehicle(), other);
}

TEST_F(VehicleKitTest, PedalInputRisesAndFallsAtTheButtonsRatesAndDrivesOnlyThePlayerVehicle) {
  StartScene(kPedals);
  VehicleController* player = SpawnCar("car_sedan");
  // The first flag is false, so this car is no player vehicle. It is controllable with its engine
  // running, so only that flag can be what keeps the pedals from moving it.
  VehicleSpawn parked{"car_hatch", {6, 0.6f, 0}, Quaternion::Identity(), false, true, true};
  VehicleController* bystander = VehicleKit::Get().Spawn(parked);
  ASSERT_EQ(PedalButton::Active().size(), 5u);
  PedalButton* gas = Pedal("HUD/Gas");
  gas->OnPress();
  Seconds(0.1);
  // 0.1 s × 5 = 0.5; another 0.5 s would give 3, but the input stops at 1.
  EXPECT_NEAR(gas->input, 0.5f, 0.01f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(gas->input, 1.0f);
  Pedal("HUD/Right")->OnPress();
  Pedal("HUD/Nitro")->OnPress();
  // Gives the steering and nitro buttons, on their default rates, time to reach full input.
  Seconds(1);
  EXPECT_FLOAT_EQ(player->throttleInput, 1.0f);
  EXPECT_FLOAT_EQ(player->steerInput, 1.0f);
  EXPECT_TRUE(player->boostInput);
  // The gauge has dropped, so the boost input is acted on and not just stored.
  EXPECT_LT(player->NoS, 100.0f);
  EXPECT_GT(player->Speed(), 10.0f);
  EXPECT_FLOAT_EQ(bystander->throttleInput, 0.0f);
  EXPECT_LT(std::fabs(bystander->Speed()), 0.5f);

  gas->OnRelease();
  Seconds(0.25);  // falls at gravity 2 per second
  // 1 - 0.25 × 2 = 0.5.
  EXPECT_NEAR(gas->input, 0.5f, 0.02f);

  // Deactivating a button takes it off the active list, while the remaining ones keep their place,
  // with the gas pedal in front.
  GameObject::Find("HUD/Left")->SetActive(false);
  EXPECT_EQ(PedalButton::Active().size(), 4u);
  EXPECT_EQ(PedalButton::Active().front(), gas);
}

TEST_F(VehicleKitTest, ChaseCameraFollowsBehindAndAboveAndWidensItsViewWithSpeed) {
  StartScene(kTunedChaseCamera);
  VehicleController* car = SpawnCar("car_sport");
  Camera* camera = GameObject::Find("Chase")->GetComponent<Camera>();
  VehicleCamera* chase = GameObject::Find("Chase")->GetComponent<VehicleCamera>();
  // Lets the camera settle before its offset is measured.
  Seconds(2);
  // A world-space difference. The car faces +z, so behind it is negative z.
  Vector3 offset = chase->transform->Position() - car->transform->Position();
  EXPECT_NEAR(offset.z, -6.5f, 0.1f);
  EXPECT_NEAR(offset.y, 2.5f, 0.1f);
  EXPECT_NEAR(camera->fieldOfView, 45.0f, 0.5f);  // standing still: the minimum
  EXPECT_GT(chase->transform->Forward().z, 0.9f);  // looking at the car

  car->throttleInput = 1;
  // Raises the upper end of the view range; at speed the view must widen from 45 to between 60 and
  // 70.
  chase->TPSMaximumFOV = 70;  // as a boost sets it
  Seconds(20);
  EXPECT_GT(camera->fieldOfView, 60.0f);
  EXPECT_LE(camera->fieldOfView, 70.0f);
  offset = chase->transform->Position() - car->transform->Position();
  EXPECT_NEAR(offset.z, -6.5f, 0.1f);  // no lag at speed

  // After a turn the camera swings round behind the car again.
  car->throttleInput = 0;
  car->brakeInput = 1;
  Seconds(10);
  // A quarter turn makes the car face +x, so the place behind it moves from -z to -x: the expected
  // offset becomes (-6.5, 0) in x and z.
  car->transform->SetRotation(Quaternion::Euler(0, 90, 0));
  Seconds(2);
  offset = chase->transform->Position() - car->transform->Position();
  EXPECT_NEAR(offset.x, -6.5f, 0.2f);
  EXPECT_NEAR(offset.z, 0.0f, 0.2f);
}
