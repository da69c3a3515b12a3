#pragma once
// One build of a scene or template: creates the objects with their fields, then resolves the
// reference fields once every object exists.

#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class Engine;

class SceneBuilder {
 public:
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
    nlohmann::json value;
    std::string path, pointer;
    Ref<GameObject> scope;  // template root the path may be relative to
  };
  void ApplyObjectKeys(const std::string& path, const nlohmann::json& j, const std::string& pointer, GameObject* go);
  void ApplyComponent(const std::string& path, const nlohmann::json& j, const std::string& pointer, GameObject* go,
                      GameObject* scope);
  void SetField(const std::string& path, const nlohmann::json& v, const std::string& pointer, Component* c,
                const FieldInfo& f, GameObject* scope);
  void SetBindings(const std::string& path, const nlohmann::json& v, const std::string& pointer, Component* c);
  Object* Resolve(const PendingRef& ref, const std::string& text, const std::vector<GameObject*>& roots);

  Engine& engine_;
  std::string assetsDir_;
  std::vector<PendingRef> pending_;
};

// JSON to a Value for a field of `kind` (references excluded); throws AssetError.
Value JsonToValue(const std::string& path, const std::string& pointer, const nlohmann::json& j, FieldKind kind);
