/*
 * Loads the open world and checks what its scenery does around the player: draw distances by
 * device memory, mission zones, distance-scaled markers, street traffic and the collision layers
 * of the triggers. Objects are looked up by type after the load, then driven directly, by calling
 * OnTriggerEnter or moving a transform, with game time run in between so that their updates can
 * react. Device settings and layer rules are reached through static calls, outside the scene's
 * objects.
 */
#include <gtest/gtest.h>
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/device.h"
#include "platform/engine/find.h"
#include "platform/engine/light.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "platform/traffic_kit.h"
#include "tests/driving/open_world_fixture.h"
#include "world/cull_distance_open_world.h"
#include "world/mission_marker_controller.h"
#include "vitals/kt_pedal_button.h"
#include "world/mission_particle_env.h"
#include "driving/car_enter_trigger.h"
#include "driving/car_on_off_trigger.h"
#include "driving/check_speed.h"
#include "world/active_path_blocker.h"

namespace {
class OpenWorldSceneTest : public OpenWorldFixture {};
}  // namespace

TEST_F(OpenWorldSceneTest, TheCameraTakesTheDrawDistancesOfTheDevicesTier) {
  // The two sizes sit on either side of the tier limit: 4096 still gives tier 1, one more gives
  // tier 2.
  for (int memory : {4096, 4097}) {
    // Set before the load, so that the scene comes up under this memory size.
    Device::systemMemorySize = memory;
    LoadOpenWorld(0);
    auto* cull = FindObjectOfType<CullDistanceOpenWorld>();
    ASSERT_NE(cull, nullptr);
    auto* camera = cull->GetComponent<Camera>();
    const int tier = memory == 4096 ? 1 : 2;
    EXPECT_FLOAT_EQ(camera->farClipPlane, cull->Cam_Far[static_cast<size_t>(tier)]);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[19], memory == 4096 ? 180.0f : 200.0f);
    for (const Ref<GameObject>& holder : cull->Direc)
      EXPECT_EQ(holder->GetComponent<Light>()->shadows, memory == 4096 ? LightShadows::None : LightShadows::Soft);
  }
  // The memory size is static and would otherwise carry over into later tests of the same process.
  Device::Reset();
}

TEST_F(OpenWorldSceneTest, AMissionZoneFiresOnceAndIsReadyAgainThreeSecondsLater) {
  LoadOpenWorld(0);
  auto* zone = FindObjectOfType<MissionParticleEnv>();
  ASSERT_NE(zone, nullptr);
  Collider& car = *game->PlayerCar->GetComponent<BoxCollider>();
  // Delay reads 3 while the zone is ready and drops to 0 when it fires.
  ASSERT_EQ(zone->Delay, 3);
  zone->OnTriggerEnter(car);
  EXPECT_TRUE(game->isPopupActive);
  EXPECT_TRUE(game->HasTOShowAdOnDecline);
  EXPECT_EQ(zone->Delay, 0);
  // Closes the popup, so that one seen after the next entry must come from that entry.
  game->AutoDecline();
  Seconds(2.5);
  zone->OnTriggerEnter(car);  // entered again within 3 s: nothing
  EXPECT_FALSE(game->isPopupActive);
  // 2.5 + 0.6 = 3.1 s since the zone fired, just past its three seconds.
  Seconds(0.6);
  EXPECT_EQ(zone->Delay, 3);
  zone->OnTriggerEnter(car);
  EXPECT_TRUE(game->isPopupActive);
}

TEST_F(OpenWorldSceneTest, AMarkerHidesBeyondItsDistanceAndScalesWithNearness) {
  LoadOpenWorld(0);
  auto* marker = FindObjectOfType<MissionMarkerController>(true);
  ASSERT_NE(marker, nullptr);
  // The three points lie on a straight line from 1 at 20 to 0 at 150: at 85, (150 - 85) / (150 -
  // 20) = 0.5.
  EXPECT_FLOAT_EQ(marker->Nearness(150.0f), 0.0f);
  EXPECT_FLOAT_EQ(marker->Nearness(85.0f), 0.5f);
  EXPECT_FLOAT_EQ(marker->Nearness(20.0f), 1.0f);
  GameObject* probe = GameObject::Create("Probe");
  marker->player = probe->transform;
  const Vector3 base = marker->initialPosition;
  // The limit itself still counts as visible, so the probe stands just beyond 200 first and then
  // exactly on it.
  probe->transform->SetPosition(base + Vector3(200.1f, 0, 0));
  Seconds(0.1);
  EXPECT_FALSE(marker->isVisible);
  probe->transform->SetPosition(base + Vector3(200.0f, 0, 0));
  Seconds(0.1);
  EXPECT_TRUE(marker->isVisible);
  probe->transform->SetPosition(base + Vector3(85.0f, 0, 0));
  // Gives the marker time to settle at half nearness, where its scale is 2.0 and it floats 2.5
  // above its base.
  Seconds(3.0);
  EXPECT_NEAR(marker->markerVisual->LocalScale().x, 2.0f, 0.01f);
  EXPECT_NEAR(marker->transform->Position().y - base.y, 2.5f, 0.05f);
}

TEST_F(OpenWorldSceneTest, TrafficDrivesTheStreetsTurnsAndIsRecycledAroundTheCamera) {
  LoadOpenWorld(0);
  auto* traffic = FindObjectOfType<OpenWorldTraffic>();
  ASSERT_NE(traffic, nullptr);
  EXPECT_EQ(traffic->Cars().size(), 24u);
  EXPECT_EQ(traffic->JunctionCount(), 18) << "nine crossings, each seen from both streets";
  std::vector<int> streets;
  // Remembered by index, so the comparison after the drive relies on Cars() keeping its order.
  for (const auto& car : traffic->Cars()) streets.push_back(car.street);
  game->GasBtn->OnPress();
  Seconds(60.0);
  int turned = 0;
  for (size_t i = 0; i < traffic->Cars().size(); ++i) turned += traffic->Cars()[i].street != streets[i];
  EXPECT_GT(turned, 0);
  for (const auto& car : traffic->Cars()) {
    EXPECT_EQ(car.transform->gameObject->layer, 8);
    EXPECT_FALSE(car.transform->gameObject->GetComponent<BoxCollider>()->IsTrigger());
  }
  // Far from the town the cars come back round the camera.
  game->vehicleCamera->transform->SetPosition({120, 3, 900});
  Seconds(0.5);
  EXPECT_GT(traffic->Recycled(), 0);
}

// Traffic cars never set off the triggers that only the driven car may: they pass through
// them without a contact test, while the player's car still meets them.
TEST_F(OpenWorldSceneTest, ThePlayerOnlyTriggersAreOffTheTrafficLayer) {
  LoadOpenWorld(0);
  std::vector<Component*> triggers;
  for (auto* c : FindObjectsOfType<CheckSpeed>(true)) triggers.push_back(c);
  for (auto* c : FindObjectsOfType<MissionParticleEnv>(true)) triggers.push_back(c);
  for (auto* c : FindObjectsOfType<CarOnOffTrigger>(true)) triggers.push_back(c);
  for (auto* c : FindObjectsOfType<CarEnterTrigger>(true)) triggers.push_back(c);
  for (auto* c : FindObjectsOfType<ActivePathBlocker>(true)) triggers.push_back(c);
  // Guards the loop below, which would pass on an empty list. The number must follow the scene
  // when one of these triggers is added or removed.
  ASSERT_EQ(triggers.size(), 21u);
  const int traffic = FindObjectOfType<OpenWorldTraffic>()->Cars()[0].transform->gameObject->layer;
  const int player = game->PlayerCar->layer;
  for (Component* c : triggers) {
    SCOPED_TRACE(c->gameObject->name);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(c->gameObject->layer, traffic));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(c->gameObject->layer, player));
  }
}
