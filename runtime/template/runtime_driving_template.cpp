/*
 * Supplies the game's car list and highway settings from two JSON files and keeps them in one
 * process-wide instance. Instance() creates that object on demand, Cars() and Settings() load
 * their file the first time they are asked, and Reset() swaps in a fresh object so that both files
 * are read again. The Load functions check values as they read them and hand a problem to
 * json_file::Fail with the file path and a JSON pointer. The code after a Fail call relies on it
 * not returning.
 */
#include "runtime/template/runtime_driving_template.h"

#include <memory>
#include "runtime/scene/json_file.h"
#include "runtime/scene/template_file.h"

using nlohmann::json;

namespace {
// A function-local static is built on first use, so the slot exists even when another file's
// static initialiser asks for it.
std::unique_ptr<RuntimeDrivingTemplate>& Slot() {
  static std::unique_ptr<RuntimeDrivingTemplate> instance;
  return instance;
}

// The pointer is extended by the key for the message: "/cars/2" and "name" give "/cars/2/name".
// Testing for the key first keeps a missing text apart from an empty one, since the fallback is
// empty too.
std::string RequiredText(const std::string& path, const json& obj, const std::string& pointer, const char* key) {
  if (!obj.contains(key)) json_file::Fail(path, pointer + "/" + key, "missing; expected a text");
  std::string value = json_file::Get<std::string>(path, obj, pointer, key, "");
  if (value.empty()) json_file::Fail(path, pointer + "/" + key, "expected a text that is not empty");
  return value;
}

int NonNegative(const std::string& path, const json& obj, const std::string& pointer, const char* key, int fallback) {
  int value = json_file::Get<int>(path, obj, pointer, key, fallback);
  if (value < 0) json_file::Fail(path, pointer + "/" + key, "expected 0 or more, got " + std::to_string(value));
  return value;
}

CarEntry ReadCar(const std::string& assetsDir, const std::string& path, const json& j, const std::string& pointer) {
  if (!j.is_object()) json_file::Fail(path, pointer, "expected a car object, got " + json_file::TypeName(j));
  json_file::RefuseUnknownKeys(path, j, pointer, {"templateName", "name", "price", "unlocked"});
  CarEntry car;
  car.templateName = RequiredText(path, j, pointer, "templateName");
  car.name = RequiredText(path, j, pointer, "name");
  // Checked here because NonNegative would turn a missing price into its fallback 0, a free car.
  if (!j.contains("price")) json_file::Fail(path, pointer + "/price", "missing; expected a price of 0 or more");
  car.price = NonNegative(path, j, pointer, "price", 0);
  car.unlocked = json_file::Get<bool>(path, j, pointer, "unlocked", false);
  template_file::Require(assetsDir, car.templateName, path, pointer + "/templateName");
  return car;
}

// An absent key gives an empty list, but a key set to null is refused, since null is not an array.
// A bad element is reported by its index, such as /gameplayClips/1 for the second.
std::vector<std::string> ReadTexts(const std::string& path, const json& obj, const std::string& pointer, const char* key) {
  std::vector<std::string> out;
  auto it = obj.find(key);
  if (it == obj.end()) return out;
  const std::string where = pointer + "/" + key;
  if (!it->is_array()) json_file::Fail(path, where, "expected a list of texts, got " + json_file::TypeName(*it));
  for (size_t i = 0; i < it->size(); ++i) {
    const json& e = (*it)[i];
    if (!e.is_string()) json_file::Fail(path, where + "/" + std::to_string(i), "expected a text, got " + json_file::TypeName(e));
    out.push_back(e.get<std::string>());
  }
  return out;
}
}  // namespace

DrivingTemplate& DrivingTemplate::Get() { return RuntimeDrivingTemplate::Instance(); }

RuntimeDrivingTemplate& RuntimeDrivingTemplate::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<RuntimeDrivingTemplate>("assets");
  return *slot;
}

// Destroys the previous instance, so references got earlier from Cars(), Settings() or
// EditableSettings() must not be used afterwards.
void RuntimeDrivingTemplate::Reset(const std::string& assetsDir) { Slot() = std::make_unique<RuntimeDrivingTemplate>(assetsDir); }

const std::vector<CarEntry>& RuntimeDrivingTemplate::Cars() const {
  if (!cars_) cars_ = LoadCars(assetsDir_);
  return *cars_;
}

const HighwaySettings& RuntimeDrivingTemplate::Settings() const {
  if (!settings_) settings_ = LoadSettings(assetsDir_);
  return *settings_;
}

std::vector<CarEntry> RuntimeDrivingTemplate::LoadCars(const std::string& assetsDir) {
  const std::string path = assetsDir + "/cars.json";
  json doc = json_file::Read(path);
  if (!doc.is_object()) json_file::Fail(path, "", "expected an object with \"cars\", got " + json_file::TypeName(doc));
  json_file::RefuseUnknownKeys(path, doc, "", {"cars"});
  auto it = doc.find("cars");
  // The end test comes first so that the iterator is not dereferenced when the key is missing.
  if (it == doc.end() || !it->is_array()) json_file::Fail(path, "/cars", "expected a list of cars");
  if (it->empty()) json_file::Fail(path, "/cars", "the catalogue needs at least one car");
  std::vector<CarEntry> cars;
  for (size_t i = 0; i < it->size(); ++i) cars.push_back(ReadCar(assetsDir, path, (*it)[i], "/cars/" + std::to_string(i)));
  return cars;
}

HighwaySettings RuntimeDrivingTemplate::LoadSettings(const std::string& assetsDir) {
  const std::string path = assetsDir + "/highway_settings.json";
  json j = json_file::Read(path);
  if (!j.is_object()) json_file::Fail(path, "", "expected a settings object, got " + json_file::TypeName(j));
  // A new setting needs its key in this list as well as a read below, otherwise files that use it
  // are refused.
  json_file::RefuseUnknownKeys(path, j, "",
                    {"minimumSpeedForGainScore", "minimumSpeedForHighSpeed", "minimumCollisionForGameOver", "trafficLayer",
                     "explosionEffect", "hornClip", "gameplayClips", "totalDistanceMoneyMP", "totalNearMissMoneyMP",
                     "totalOverspeedMoneyMP", "totalOppositeDirectionMP", "mainMenuClips"});
  // Starts from the defaults of HighwaySettings; the reads below pass the field's current value as
  // fallback, so an omitted number or name keeps its default. The clip lists come back empty
  // instead.
  HighwaySettings s;
  s.minimumSpeedForGainScore = NonNegative(path, j, "", "minimumSpeedForGainScore", s.minimumSpeedForGainScore);
  s.minimumSpeedForHighSpeed = NonNegative(path, j, "", "minimumSpeedForHighSpeed", s.minimumSpeedForHighSpeed);
  s.minimumCollisionForGameOver = NonNegative(path, j, "", "minimumCollisionForGameOver", s.minimumCollisionForGameOver);
  s.trafficLayer = json_file::Get<int>(path, j, "", "trafficLayer", s.trafficLayer);
  if (s.trafficLayer < 0 || s.trafficLayer > 31)
    json_file::Fail(path, "/trafficLayer", "a layer is 0 to 31, got " + std::to_string(s.trafficLayer));
  s.explosionEffect = json_file::Get<std::string>(path, j, "", "explosionEffect", s.explosionEffect);
  if (!s.explosionEffect.empty()) template_file::Require(assetsDir, s.explosionEffect, path, "/explosionEffect");
  s.hornClip = json_file::Get<std::string>(path, j, "", "hornClip", s.hornClip);
  s.gameplayClips = ReadTexts(path, j, "", "gameplayClips");
  s.mainMenuClips = ReadTexts(path, j, "", "mainMenuClips");
  s.totalDistanceMoneyMP = NonNegative(path, j, "", "totalDistanceMoneyMP", s.totalDistanceMoneyMP);
  s.totalNearMissMoneyMP = NonNegative(path, j, "", "totalNearMissMoneyMP", s.totalNearMissMoneyMP);
  s.totalOverspeedMoneyMP = NonNegative(path, j, "", "totalOverspeedMoneyMP", s.totalOverspeedMoneyMP);
  s.totalOppositeDirectionMP = NonNegative(path, j, "", "totalOppositeDirectionMP", s.totalOppositeDirectionMP);
  return s;
}
