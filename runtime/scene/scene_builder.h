#pragma once
// One build of a scene or template: creates the objects with their fields, then resolves the
// reference fields once every object exists.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class Engine;

class SceneBuilder {
 public:
  // Objects nest at most this deep, counting each template an object starts from as a level.
  static constexpr int kMaxDepth = 64;

  SceneBuilder(Engine& engine, std::string assetsDir) : engine_(engine), assetsDir_(std::move(assetsDir)) {}

  // Creates (or, with `existing`, merges into) an object described at `pointer` of `path`.
  GameObject* BuildObject(const std::string& path, const nlohmann::json& j, const std::string& pointer,
                          Transform* parent, GameObject* existing = nullptr, GameObject* scope = nullptr);
  // Resolves the recorded references; call once all objects exist.
  void ResolveReferences(const std::vector<GameObject*>& sceneRoots);

 private:
  struct PendingRef {
    Ref<Component> component;
    const FieldInfo* field;
    // In the document being built (the scene's, or a template's in the template cache),
    // which outlives the build: no game code runs before the references resolve.
    const nlohmann::json* value;
    std::string path, pointer;
    Ref<GameObject> scope;  // template root the path may be relative to
  };
  void ApplyObjectKeys(const std::string& path, const nlohmann::json& j, const std::string& pointer, GameObject* go);
  void ApplyComponent(const std::string& path, const nlohmann::json& j, const std::string& pointer, GameObject* go,
                      GameObject* scope);
  void SetField(const std::string& path, const nlohmann::json& v, const std::string& pointer, Component* c,
                const FieldInfo& f, GameObject* scope);
  // The bindings of the control's list named `key` ("onClick", "onValueChanged", "onEndEdit").
  void SetBindings(const std::string& path, const nlohmann::json& v, const std::string& pointer, Component* c,
                   const std::string& key);
  GameObject* Expand(const std::string& path, const nlohmann::json& j, const std::string& pointer, Transform* parent);
  void CheckTemplateNames(const std::string& path, const nlohmann::json& v, const std::string& pointer, bool isList);
  Object* Resolve(const PendingRef& ref, const std::string& pointer, const std::string& text);
  // Lookups while references resolve, each index built on first use: no object is created,
  // renamed or moved meanwhile, so each lookup costs the length of its path.
  using RootIndex = std::unordered_map<std::string_view, std::vector<GameObject*>>;
  Transform* FindPath(Transform* from, std::string_view path);
  GameObject* FindFromRoots(const RootIndex& roots, std::string_view path);
  static RootIndex IndexRoots(const std::vector<GameObject*>& roots);

  Engine& engine_;
  std::string assetsDir_;
  std::vector<PendingRef> pending_;
  int depth_ = 0;
  std::vector<std::string> expanding_;  // templates being built, outermost first
  std::unordered_map<const Transform*, std::unordered_map<std::string_view, Transform*>> childIndex_;
  RootIndex sceneRoots_, engineRoots_;
  bool engineRootsIndexed_ = false;
};

// JSON to a Value for a field of `kind` (references excluded); throws AssetError.
Value JsonToValue(const std::string& path, const std::string& pointer, const nlohmann::json& j, FieldKind kind);
