#pragma once
// Builds scene objects from JSON. A scene file is {"objects": [object, ...]}; an object is
//   {"name": "HUD", "active": true, "tag": "Untagged", "layer": 5, "persistent": false,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "template": "loading_screen",          (start from assets/templates/loading_screen.json)
//    "components": [{"type": "Image", "enabled": true, "fillAmount": 0.5, ...}],
//    "children": [object, ...]}
// A reference field names an object by path ("HUD/Health"), a component by path and type
// ("HUD/Health#Image", or just the path when the field's type says which), or null. Paths
// are looked up inside the enclosing template first, then from the scene roots, then in the
// surviving scene. With a template, the entry's components merge into the template's
// components of the same type and its children into the template's children of the same
// name; children an entry lists itself are all new objects, even when two share a name.
//
// Limits, each refused with the file and JSON position when a file loads:
// - a "template" names an existing file; a template that includes itself, directly or
//   through others ("a" -> "b" -> "a"), is refused;
// - objects nest at most SceneBuilder::kMaxDepth (64) levels, a template counting as one;
//   lists and objects in any asset file nest at most json_file::kMaxDepth (256) levels;
// - a field that names templates (its type marks it, as "carTemplates" and
//   "segmentTemplate" are) names existing ones; an empty text in a single such field means none.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

class Engine;

struct SceneDocument {
  std::string path;
  nlohmann::json json;
};

class SceneLoader {
 public:
  // Reads and checks the file; throws AssetError before anything is built.
  static SceneDocument Parse(const std::string& assetsDir, const std::string& file);
  // Checks the parsed file at `path` as a scene; throws AssetError. Touches no shared state.
  static SceneDocument Check(std::string path, nlohmann::json parsed);
  // Creates the scene's objects in the active scene, then runs Awake/OnEnable in order.
  static std::vector<GameObject*> Build(const SceneDocument& doc, Engine& engine);
  // A world pose for a new object.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  // Creates an object from assets/templates/<name>.json, at `pose` when one is given; the
  // pose is in place before the new objects' Awake and OnEnable run.
  static GameObject* InstantiateTemplate(Engine& engine, const std::string& name, Transform* parent,
                                         const std::optional<Pose>& pose = std::nullopt);
};
