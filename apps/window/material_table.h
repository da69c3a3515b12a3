#pragma once
// MaterialTable: the colours the window draws with, read from <assets>/materials.json:
// materials by name, colliders without a renderer by object-name prefix or layer, UI
// sprites by name, and one look (sky, ambient, sun, fog, rain) per lighting variant.

#include <map>
#include <string>
#include <utility>
#include <vector>
#include "platform/engine/math.h"

enum class LampEnd { None, Front, Rear };

struct MaterialLook {
  Color color;
  LampEnd lamp = LampEnd::None;
};

struct SceneLook {
  Color sky = Color(0.5f, 0.7f, 0.9f);
  float ambient = 0.4f;
  float sun = 1.0f;  // multiplies the scene's light intensities
  Color fog = Color(0.7f, 0.8f, 0.9f);
  float fogDensity = 0.0f;  // per metre
  bool rain = false;
};

class MaterialTable {
 public:
  // Throws AssetError-style std::runtime_error naming the file, position and what was expected.
  static MaterialTable Load(const std::string& path);

  // The material's look; unknown names take the default colour.
  MaterialLook Material(const std::string& name) const;
  // The colour of a collider on `objectName` (or, failing that, `rootName`) on `layer`.
  Color ObjectColor(const std::string& objectName, const std::string& rootName, int layer) const;
  // Unknown sprites take the entry of the empty name.
  Color Sprite(const std::string& name) const;
  // "Day", "Night", "Rainy", "Snowy"; unknown names take the day look.
  SceneLook Look(const std::string& name) const;

 private:
  Color default_ = Color(0.55f, 0.55f, 0.58f);
  std::map<std::string, MaterialLook, std::less<>> materials_;
  std::vector<std::pair<std::string, std::string>> objects_;  // name prefix, material
  std::map<int, std::string> layers_;
  std::map<std::string, Color, std::less<>> sprites_;
  std::map<std::string, SceneLook, std::less<>> looks_;
};
