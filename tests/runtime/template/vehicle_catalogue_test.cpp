/*
 * Checks the car catalogue and highway settings from two sides. The first test reads both through
 * the DrivingTemplate singleton and spawns each listed car, to compare values that come from its
 * template rather than from the list. The next calls the loaders directly on broken files and
 * compares only part of each error text. The last goes through the singleton again, so its bad
 * file has to be written before the scene starts.
 */
#include <gtest/gtest.h>
#include <set>
#include "platform/driving_template.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene_manager.h"
#include "runtime/template/runtime_driving_template.h"
#include "tests/support/asset_error.h"
#include "tests/support/driving_fixture.h"

namespace {
class VehicleCatalogueTest : public DrivingFixture {};
}  // namespace

TEST_F(VehicleCatalogueTest, TheShippedCatalogueOffersDistinctCarsAtFairThresholds) {
  StartScene();
  const auto& cars = DrivingTemplate::Get().Cars();
  ASSERT_GE(cars.size(), 6u);
  int unlocked = 0;
  // Exact float values: a set's size is the number of different values. Cars may share a mass,
  // torque or grip as long as four values occur, but two cars with the same top speed fail the
  // test.
  std::set<float> masses, torques, grips, topSpeeds;
  for (const CarEntry& entry : cars) {
    SCOPED_TRACE(entry.templateName);
    unlocked += entry.unlocked ? 1 : 0;
    if (!entry.unlocked) {
      // Only locked cars need a price above zero; an unlocked one may cost 0.
      EXPECT_GT(entry.price, 0);
    }
    GameObject* go = Instantiate(entry.templateName);
    auto* controller = go->GetComponent<VehicleController>();
    auto* body = go->GetComponent<Rigidbody>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
    masses.insert(body->mass);
    torques.insert(controller->maxEngineTorque);
    grips.insert(controller->grip);
    topSpeeds.insert(controller->maxspeed);
    // Removed at once, so that the cars are measured one at a time and do not pile up in the
    // scene.
    Object::DestroyImmediate(go);
  }
  EXPECT_GE(unlocked, 1);
  EXPECT_LT(unlocked, static_cast<int>(cars.size()));
  EXPECT_GE(masses.size(), 4u);
  EXPECT_GE(torques.size(), 4u);
  EXPECT_GE(grips.size(), 4u);
  EXPECT_EQ(topSpeeds.size(), cars.size());

  const HighwaySettings& s = DrivingTemplate::Get().Settings();
  EXPECT_EQ(s.minimumSpeedForGainScore, 60);
  EXPECT_EQ(s.minimumSpeedForHighSpeed, 100);
  EXPECT_EQ(s.minimumCollisionForGameOver, 10);
  // The mask is the single bit of layer 8, that is 256, not the layer number itself.
  EXPECT_EQ(s.TrafficLayerMask(), 1 << 8);
  EXPECT_NE(Instantiate(s.explosionEffect), nullptr);
  EXPECT_FALSE(s.hornClip.empty());
}

TEST_F(VehicleCatalogueTest, BadCatalogueFilesAreRefusedWithTheFileAndThePosition) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Text that is not JSON is located by line and column: 2:12 is the closing brace on the second
  // line, where a value should stand. Readable JSON with wrong content is located by path instead,
  // with list positions counted from 0, so /cars/1 is the second car.
  for (Case c : {Case{"{\"cars\": [\n  {\"name\": }\n]}", "cars.json:2:12"},
                 Case{R"({"cars": {}})", "cars.json: at /cars: expected a list of cars"},
                 Case{R"({"cars": []})", "at /cars: the catalogue needs at least one car"},
                 Case{R"({"cars": [{"templateName": "car_sedan", "name": "A", "price": "cheap"}]})",
                      "at /cars/0/price: expected a whole number, got the text \"cheap\""},
                 Case{R"({"cars": [{"templateName": "car_sedan", "name": "A", "price": -5}]})", "at /cars/0/price: expected 0 or more"},
                 Case{R"({"cars": [{"templateName": "car_sedan", "name": "A", "price": 0}, {"name": "B"}]})",
                      "at /cars/1/templateName: missing"},
                 Case{R"({"cars": [{"templateName": "car_sedan", "name": "A"}]})", "at /cars/0/price: missing"},
                 Case{R"({"cars": [{"templateName": "car_flying", "name": "A", "price": 0}]})",
                      "at /cars/0/templateName: no template \"templates/car_flying.json\""},
                 Case{R"({"cars": [{"templateName": "car_sedan", "name": "A", "price": 0, "unlock": true}]})",
                      "at /cars/0/unlock: unknown key"}}) {
    assets.Write("cars.json", c.json);
    std::string error = AssetErrorOf([&] { RuntimeDrivingTemplate::LoadCars(assets.Str()); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
  // The same rules for the settings: 60.5 is refused, not rounded, and a fault in the outermost
  // value has the path "/".
  for (Case c : {Case{R"({"trafficLayer": 40})", "highway_settings.json: at /trafficLayer: a layer is 0 to 31, got 40"},
                 Case{R"({"minimumSpeedForGainScore": 60.5})", "at /minimumSpeedForGainScore: expected a whole number"},
                 Case{R"({"gameplayClips": ["a", 3]})", "at /gameplayClips/1: expected a text, got the number 3"},
                 Case{"[1, 2]", "highway_settings.json: at /: expected a settings object"},
                 Case{R"({"explosionEffect": "no_boom"})",
                      "highway_settings.json: at /explosionEffect: no template \"templates/no_boom.json\""}}) {
    assets.Write("highway_settings.json", c.json);
    std::string error = AssetErrorOf([&] { RuntimeDrivingTemplate::LoadSettings(assets.Str()); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST_F(VehicleCatalogueTest, ABrokenCatalogueIsReportedAtFirstUse) {
  assets.Write("cars.json", R"({"cars": 1})");
  StartScene();
  EXPECT_THROW(DrivingTemplate::Get().Cars(), AssetError);
  EXPECT_THROW(DrivingTemplate::Get().Cars(), AssetError);  // again, not a half-read list
  // The two files fail independently: a bad car list leaves the settings usable.
  EXPECT_NO_THROW(DrivingTemplate::Get().Settings());
}
