/*
 * Turns scene JSON into engine objects. Reading and checking the top-level shape come first, so a
 * file without an objects list fails before anything is built. Building then runs between the
 * engine's BeginBuild and EndBuild, with a SceneBuilder creating objects and resolving their
 * references.
 */
#include "runtime/scene/scene_loader.h"

#include "runtime/core/engine.h"
#include "runtime/scene/json_file.h"
#include "runtime/scene/scene_builder.h"
#include "runtime/scene/template_cache.h"

using nlohmann::json;

SceneDocument SceneLoader::Parse(const std::string& assetsDir, const std::string& file) {
  // A scene load reads its templates anew, once each.
  template_cache::Clear();
  // UseAssets empties the cache only when the folder changes, so the Clear before it is what drops
  // old parses on a reload from the same folder.
  template_cache::UseAssets(assetsDir);
  std::string path = assetsDir + "/" + file;
  nlohmann::json parsed = json_file::Read(path);
  return Check(std::move(path), std::move(parsed));
}

SceneDocument SceneLoader::Check(std::string path, nlohmann::json parsed) {
  SceneDocument doc{std::move(path), std::move(parsed)};
  if (!doc.json.is_object()) json_file::Fail(doc.path, "", "expected a scene object, got " + json_file::TypeName(doc.json));
  auto it = doc.json.find("objects");
  if (it == doc.json.end() || !it->is_array()) json_file::Fail(doc.path, "/objects", "expected a list of objects");
  return doc;
}

std::vector<GameObject*> SceneLoader::Build(const SceneDocument& doc, Engine& engine) {
  SceneBuilder builder(engine, engine.Config().assetsDir);
  std::vector<GameObject*> roots;
  engine.BeginBuild();
  try {
    const json& objects = doc.json["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
      roots.push_back(builder.BuildObject(doc.path, objects[i], "/objects/" + std::to_string(i), nullptr));
    // Waits for the whole loop because an object may refer to one listed after it.
    builder.ResolveReferences(roots);
  } catch (...) {
    // Pairs with BeginBuild on failure too, passing no roots.
    engine.EndBuild({});
    throw;
  }
  engine.EndBuild(roots);
  return roots;
}

GameObject* SceneLoader::InstantiateTemplate(Engine& engine, const std::string& name, Transform* parent,
                                             const std::optional<Pose>& pose) {
  // No Clear here, so spawning reuses templates already parsed since the last load.
  template_cache::UseAssets(engine.Config().assetsDir);
  SceneBuilder builder(engine, engine.Config().assetsDir);
  json entry = {{"template", name}};
  engine.BeginBuild();
  GameObject* go = nullptr;
  try {
    go = builder.BuildObject("instantiate(\"" + name + "\")", entry, "", parent);
    builder.ResolveReferences({go});
    // Replaces the position and rotation the template gave; its scale stays.
    if (pose) {
      go->transform->SetPosition(pose->position);
      go->transform->SetRotation(pose->rotation);
    }
  } catch (...) {
    engine.EndBuild({});
    throw;
  }
  engine.EndBuild({go});
  return go;
}
