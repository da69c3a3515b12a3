#pragma once
// An engine whose assets folder holds the repository's car catalogue, highway settings and
// car, traffic and road templates, next to the scenes the test writes.

#include <filesystem>
#include <string>
#include "platform/engine/game_object.h"
#include "platform/vehicle_kit.h"
#include "tests/support/engine_fixture.h"

class DrivingFixture : public EngineFixture {
 public:
  // The endless road of 100 m segments, following the player car (there is no camera).
  static constexpr const char* kGround = R"({"name": "Road", "components": [{"type": "RoadPooling", "segmentCount": 8}]})";
  // A chase camera with the default view at the origin: it follows a spawned player car, and
  // without one stays where the test puts it.
  static constexpr const char* kChaseCamera =
      R"({"name": "Chase", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "VehicleCamera"}]})";

  // The "Traffic" object of `count` cars; `lanes`, a JSON list of lane centres, replaces the
  // default lanes when given.
  static std::string TrafficObject(bool twoWay, int count = 16, const std::string& lanes = "") {
    return std::string(R"({"name": "Traffic", "components": [{"type": "HighwayTraffic", "trafficCount": )") +
           std::to_string(count) + R"(, "twoWay": )" + (twoWay ? "true" : "false") +
           (lanes.empty() ? "" : R"(, "lanes": )" + lanes) + "}]}";
  }

  void SetUp() override { CopyDrivingAssets(); }

  void CopyDrivingAssets() {
    namespace fs = std::filesystem;
    const fs::path from = REDLINE_ASSETS_DIR;
    fs::create_directories(assets.Path() / "templates");
    for (const char* file : {"cars.json", "highway_settings.json"}) fs::copy_file(from / file, assets.Path() / file);
    for (const auto& entry : fs::directory_iterator(from / "templates")) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("car_") || name.starts_with("traffic_") || name == "road_segment.json" || name == "explosion.json")
        fs::copy_file(entry.path(), assets.Path() / "templates" / name);
    }
  }

  // A scene of the road and `objects` (JSON object entries, comma-separated).
  void StartScene(const std::string& objects = "") {
    StartEngine({{"Drive", std::string(R"({"objects": [)") + kGround + (objects.empty() ? "" : ", " + objects) + "]}"}});
  }

  VehicleController* SpawnCar(const std::string& templateName, Vector3 position = {0, 0.7f, 0}) {
    VehicleSpawn spawn;
    spawn.templateName = templateName;
    spawn.position = position;
    spawn.controllable = true;
    return VehicleKit::Get().Spawn(spawn);
  }
};
