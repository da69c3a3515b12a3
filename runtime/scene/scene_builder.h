#pragma once
// One build of a scene or template: creates the objects with their fields, then resolves the
// reference fields once every object exists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/ui_binding.h"
#include "runtime/scene/json_pos.h"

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
  // The document an object is built from: the file errors name, and the value at `rootText`
  // (the object the build started from) in which the positions of its values are found again.
  struct Source {
    const std::string& path;
    const nlohmann::json& root;
    std::string_view rootText;
    size_t kept = SIZE_MAX;  // in kept_, once a reference may name a position after the walk
  };
  // A Source a reference keeps: the walk's own is gone when references resolve.
  struct KeptSource {
    std::string path;
    const nlohmann::json* root;
    std::string rootText;
  };
  struct PendingRef {
    Ref<Component> component;
    const FieldInfo* field;
    // In the document being built (the scene's, or a template's in the template cache),
    // which outlives the build: no game code runs before the references resolve.
    const nlohmann::json* value;
    size_t source;  // in kept_
    Ref<GameObject> scope;  // template root the path may be relative to
  };
  // A control's list of bindings, with the kind of value the control raises along (none for
  // a button's click).
  struct BoundList {
    std::vector<UiBinding>* list = nullptr;
    std::optional<FieldKind> raises;
  };
  struct ObjectKeys;  // an object entry's members
  GameObject* Build(Source& src, const nlohmann::json& j, const JsonPos& pos, Transform* parent, GameObject* existing,
                    GameObject* scope);
  void ApplyObjectKeys(Source& src, const ObjectKeys& keys, const JsonPos& pos, GameObject* go);
  void ApplyComponent(Source& src, const nlohmann::json& j, const JsonPos& pos, GameObject* go, GameObject* scope);
  void SetField(Source& src, const nlohmann::json& v, const JsonPos& pos, Component* c, const FieldInfo& f,
                GameObject* scope);
  // The bindings of the control's list named `key` ("onClick", "onValueChanged", "onEndEdit").
  void SetBindings(Source& src, const nlohmann::json& v, const JsonPos& pos, const BoundList& bound,
                   const std::string& key);
  GameObject* Expand(Source& src, const nlohmann::json& v, const JsonPos& pos, Transform* parent);
  void CheckTemplateNames(Source& src, const nlohmann::json& v, const JsonPos& pos, bool isList);
  static BoundList BindingsNamed(Component* c, std::string_view key);
  size_t Keep(Source& src);
  const std::string& PathOf(const PendingRef& ref) const { return kept_[ref.source].path; }
  std::string PositionOf(const PendingRef& ref, const nlohmann::json& v) const;
  Object* Resolve(const PendingRef& ref, const nlohmann::json& v, std::string_view text);
  // Lookups while references resolve, each index built on first use: no object is created,
  // renamed or moved meanwhile, so each lookup costs the length of its path.
  using RootIndex = std::unordered_map<std::string_view, std::vector<GameObject*>>;
  Transform* FindPath(Transform* from, std::string_view path);
  GameObject* FindFromRoots(const RootIndex& roots, std::string_view path);
  static RootIndex IndexRoots(const std::vector<GameObject*>& roots);

  Engine& engine_;
  std::string assetsDir_;
  std::vector<PendingRef> pending_;
  std::vector<KeptSource> kept_;
  int depth_ = 0;
  // Templates being built, outermost first: the names are in the documents being built.
  std::vector<std::string_view> expanding_;
  std::unordered_map<const Transform*, std::unordered_map<std::string_view, Transform*>> childIndex_;
  RootIndex sceneRoots_, engineRoots_;
  bool engineRootsIndexed_ = false;
};

// JSON to a Value for a field of `kind` (references excluded); throws AssetError.
Value JsonToValue(const std::string& path, const JsonPos& pos, const nlohmann::json& j, FieldKind kind);
