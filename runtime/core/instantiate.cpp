/*
 * Makes new objects from a named template or by copying a live hierarchy. Templates go straight to
 * the scene loader. A copy takes two passes within one engine build: CloneTree creates the objects
 * and components and records each original with its copy, then the field values are copied with
 * their references remapped. Hooks wait for EndBuild, so they see finished fields.
 */
#include "platform/engine/instantiate.h"

#include <map>
#include "platform/engine/reflection.h"
#include "runtime/core/engine.h"
#include "runtime/scene/scene_loader.h"

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  return SceneLoader::InstantiateTemplate(Engine::Current(), std::string(templateName), parent);
}

GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation, Transform* parent) {
  return SceneLoader::InstantiateTemplate(Engine::Current(), std::string(templateName), parent,
                                          SceneLoader::Pose{position, rotation});
}

namespace {
using CopyMap = std::map<const Object*, Object*>;

// Copies src and, recursively, its children beneath `parent`, adding each pair to `map`.
// Components without type information are left out.
GameObject* CloneTree(Engine& engine, const GameObject* src, Transform* parent, CopyMap& map) {
  GameObject* copy = engine.CreateObject(src->name, parent);
  copy->tag = src->tag;
  copy->layer = src->layer;
  copy->transform->SetLocalPosition(src->transform->LocalPosition());
  copy->transform->SetLocalRotation(src->transform->LocalRotation());
  copy->transform->SetLocalScale(src->transform->LocalScale());
  copy->SetActive(src->activeSelf());
  map[src] = copy;
  map[src->transform] = copy->transform;
  for (const auto& c : src->Components()) {
    // The new object already has its own Transform, whose pose was copied above.
    if (c.get() == src->transform || !c->Type()) continue;
    Component* cc = copy->AddComponent(c->TypeName());
    cc->SetEnabled(c->IsEnabled());
    map[c.get()] = cc;
  }
  for (int i = 0; i < src->transform->ChildCount(); ++i)
    CloneTree(engine, src->transform->GetChild(i)->gameObject, copy->transform, map);
  return copy;
}

// References into the copied hierarchy move to the copies; others stay as they are.
Value Remap(const Value& v, const CopyMap& map) {
  if (auto* o = v.As<Object*>()) {
    auto it = map.find(*o);
    // A reference to something outside the copied hierarchy, or a null one, is not in the map and
    // is kept.
    return it == map.end() ? v : Value(it->second);
  }
  if (auto* list = v.As<Value::List>()) {
    Value::List out;
    // Lists are remapped element by element, so one list can mix moved and kept references.
    for (const auto& e : *list) out.push_back(Remap(e, map));
    return Value(std::move(out));
  }
  return v;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  Engine& engine = Engine::Current();
  CopyMap map;
  engine.BeginBuild();
  GameObject* copy = CloneTree(engine, original, parent, map);
  // Starts only once the whole tree is in the map, because a field may refer to an object cloned
  // later than its owner.
  for (const auto& [src, dst] : map) {
    auto* sc = dynamic_cast<const Component*>(src);
    if (!sc || !sc->Type() || dynamic_cast<const Transform*>(sc)) continue;
    for (const FieldInfo& f : sc->Type()->fields)
      if (!f.isStatic) f.set(static_cast<Component*>(dst), Remap(f.get(sc), map));
  }
  engine.EndBuild({copy});
  return copy;
}
