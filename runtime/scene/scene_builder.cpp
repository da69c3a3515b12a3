#include "runtime/scene/scene_builder.h"

#include <algorithm>
#include <climits>
#include <optional>
#include "platform/engine/button.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"
#include "runtime/core/engine.h"
#include "runtime/scene/json_file.h"
#include "runtime/scene/scene_loader.h"
#include "runtime/scene/template_cache.h"
#include "runtime/scene/template_file.h"

using nlohmann::json;

namespace {
const char* KindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "true or false";
    case FieldKind::Int: return "a whole number";
    case FieldKind::Float: return "a number";
    case FieldKind::String: return "a text";
    case FieldKind::Vector2: return "a list of 2 numbers";
    case FieldKind::Vector3: return "a list of 3 numbers";
    case FieldKind::Color: return "a list of 3 or 4 numbers (r, g, b[, a])";
    case FieldKind::Enum: return "an enum name or number";
    case FieldKind::GameObjectRef:
    case FieldKind::ComponentRef: return "an object path or null";
  }
  return "a value";
}

bool Numbers(const json& j, size_t lo, size_t hi) {
  if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  return true;
}

Vector3 ReadVector3(const std::string& path, const json& obj, const std::string& pointer, const char* key, Vector3 fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!Numbers(*it, 3, 3)) json_file::Fail(path, pointer + "/" + key, "expected a list of 3 numbers, got " + json_file::TypeName(*it));
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

bool IsRefKind(FieldKind k) { return k == FieldKind::GameObjectRef || k == FieldKind::ComponentRef; }

// A control's list of bindings that a scene key names, with the kind of value the control
// raises along (none for a button's click).
struct BoundList {
  std::vector<UiBinding>* list = nullptr;
  std::optional<FieldKind> raises;
};

// The key is looked at first: most keys are fields, and a cast that fails costs a walk of
// the component's class tree.
BoundList BindingsNamed(Component* c, const std::string& key) {
  if (key == "onClick") {
    if (auto* button = dynamic_cast<Button*>(c)) return {&button->onClickBindings, {}};
  } else if (key == "onValueChanged") {
    if (auto* slider = dynamic_cast<Slider*>(c)) return {&slider->onValueChangedBindings, FieldKind::Float};
    if (auto* field = dynamic_cast<InputField*>(c)) return {&field->onValueChangedBindings, FieldKind::String};
  } else if (key == "onEndEdit") {
    if (auto* field = dynamic_cast<InputField*>(c)) return {&field->onEndEditBindings, FieldKind::String};
  }
  return {};
}

}  // namespace

Value JsonToValue(const std::string& path, const std::string& pointer, const json& j, FieldKind kind) {
  auto fail = [&] { json_file::Fail(path, pointer, std::string("expected ") + KindName(kind) + ", got " + json_file::TypeName(j)); };
  switch (kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) fail();
      return Value(j.get<bool>());
    case FieldKind::Int: {
      if (!j.is_number_integer()) fail();
      auto v = j.get<long long>();
      if (v < INT_MIN || v > INT_MAX) json_file::Fail(path, pointer, "whole number out of the 32-bit range: " + j.dump());
      return Value(static_cast<int>(v));
    }
    case FieldKind::Float:
      if (!j.is_number()) fail();
      return Value(j.get<float>());
    case FieldKind::String:
      if (!j.is_string()) fail();
      return Value(j.get<std::string>());
    case FieldKind::Enum:
      if (j.is_string()) return Value(j.get<std::string>());
      if (!j.is_number_integer()) fail();
      return Value(j.get<int>());
    case FieldKind::Vector2:
      if (!Numbers(j, 2, 2)) fail();
      return Value(Vector2{j[0].get<float>(), j[1].get<float>()});
    case FieldKind::Vector3:
      if (!Numbers(j, 3, 3)) fail();
      return Value(Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
    case FieldKind::Color:
      if (!Numbers(j, 3, 4)) fail();
      return Value(Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f});
    case FieldKind::GameObjectRef:
    case FieldKind::ComponentRef: fail();
  }
  return Value();
}

namespace {
// Leaves one nesting level however the build of an object ends.
struct LevelGuard {
  int& depth;
  ~LevelGuard() { --depth; }
};
}  // namespace

GameObject* SceneBuilder::BuildObject(const std::string& path, const json& j, const std::string& pointer, Transform* parent,
                                      GameObject* existing, GameObject* scope) {
  if (!j.is_object()) json_file::Fail(path, pointer, "expected an object, got " + json_file::TypeName(j));
  LevelGuard level{++depth_};
  if (depth_ > kMaxDepth)
    json_file::Fail(path, pointer, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  GameObject* go = existing;
  if (!go && j.contains("template")) {
    go = Expand(path, j, pointer, parent);
    scope = go;
  }
  if (!go) {
    go = engine_.CreateObject(json_file::Get<std::string>(path, j, pointer, "name", "GameObject"), parent);
    if (!scope) scope = go;
  }
  ApplyObjectKeys(path, j, pointer, go);
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) json_file::Fail(path, pointer + "/components", "expected a list, got " + json_file::TypeName(*it));
    for (size_t i = 0; i < it->size(); ++i)
      ApplyComponent(path, (*it)[i], pointer + "/components/" + std::to_string(i), go, scope);
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) json_file::Fail(path, pointer + "/children", "expected a list, got " + json_file::TypeName(*it));
    // An entry merges into a child the object already had (from its template) of the same
    // name; the entry's own children are all new, even when two share a name.
    std::unordered_map<std::string, GameObject*> had;
    for (int i = 0; i < go->transform->ChildCount(); ++i) {
      GameObject* child = go->transform->GetChild(i)->gameObject;
      had.emplace(child->name, child);
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& child = (*it)[i];
      GameObject* same = nullptr;
      if (!had.empty() && child.is_object() && !child.contains("template"))
        if (auto name = child.find("name"); name != child.end() && name->is_string())
          if (auto found = had.find(name->get<std::string>()); found != had.end()) same = found->second;
      BuildObject(path, child, pointer + "/children/" + std::to_string(i), go->transform, same, scope);
    }
  }
  return go;
}

// The root of the template that `j` names, built from the template's file.
GameObject* SceneBuilder::Expand(const std::string& path, const json& j, const std::string& pointer, Transform* parent) {
  const std::string at = pointer + "/template";
  std::string name = json_file::Get<std::string>(path, j, pointer, "template", "");
  std::string file = template_file::Require(assetsDir_, name, path, at);
  if (auto first = std::find(expanding_.begin(), expanding_.end(), name); first != expanding_.end()) {
    std::string chain;
    for (auto t = first; t != expanding_.end(); ++t) chain += *t + " -> ";
    json_file::Fail(path, at, "template \"" + name + "\" includes itself (" + chain + name + ")");
  }
  const json& tpl = template_cache::Parsed(file);
  expanding_.push_back(name);
  GameObject* go = BuildObject(file, tpl, "", parent, nullptr, nullptr);
  expanding_.pop_back();
  return go;
}

void SceneBuilder::CheckTemplateNames(const std::string& path, const json& v, const std::string& pointer, bool isList) {
  if (!isList) {
    if (!v.get_ref<const std::string&>().empty()) template_file::Require(assetsDir_, v.get<std::string>(), path, pointer);
    return;
  }
  for (size_t i = 0; i < v.size(); ++i)
    template_file::Require(assetsDir_, v[i].get<std::string>(), path, pointer + "/" + std::to_string(i));
}

void SceneBuilder::ApplyObjectKeys(const std::string& path, const json& j, const std::string& pointer, GameObject* go) {
  json_file::RefuseUnknownKeys(path, j, pointer,
                               {"name", "active", "tag", "layer", "persistent", "position", "rotation", "scale",
                                "template", "components", "children"},
                               "object key");
  go->name = json_file::Get<std::string>(path, j, pointer, "name", go->name);
  go->tag = json_file::Get<std::string>(path, j, pointer, "tag", go->tag);
  int layer = json_file::Get<int>(path, j, pointer, "layer", go->layer);
  if (layer < 0 || layer > 31) json_file::Fail(path, pointer + "/layer", "a layer is 0 to 31, got " + std::to_string(layer));
  go->layer = layer;
  go->transform->SetLocalPosition(ReadVector3(path, j, pointer, "position", go->transform->LocalPosition()));
  if (j.contains("rotation"))
    go->transform->SetLocalRotation(Quaternion::Euler(ReadVector3(path, j, pointer, "rotation", {})));
  go->transform->SetLocalScale(ReadVector3(path, j, pointer, "scale", go->transform->LocalScale()));
  go->SetActive(json_file::Get<bool>(path, j, pointer, "active", go->activeSelf()));
  if (json_file::Get<bool>(path, j, pointer, "persistent", false)) engine_.MarkPersistent(go);
}

void SceneBuilder::ApplyComponent(const std::string& path, const json& j, const std::string& pointer, GameObject* go,
                                  GameObject* scope) {
  if (!j.is_object()) json_file::Fail(path, pointer, "expected a component object, got " + json_file::TypeName(j));
  std::string typeName = json_file::Get<std::string>(path, j, pointer, "type", "");
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) json_file::Fail(path, pointer + "/type", "unknown component type \"" + typeName + "\"");
  Component* c = typeName == "Transform" ? go->transform : go->GetComponent(typeName);
  if (!c) c = go->AddComponent(typeName);
  std::string at = pointer + "/";  // + each key in turn
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    if (key == "enabled") {
      c->SetEnabled(json_file::Get<bool>(path, j, pointer, "enabled", true));
      continue;
    }
    at.resize(pointer.size() + 1);
    at += key;
    if (BindingsNamed(c, key).list) {
      SetBindings(path, *it, at, c, key);
      continue;
    }
    const FieldInfo* f = type->FindField(key);
    if (!f) json_file::Fail(path, at, typeName + " has no field \"" + key + "\"");
    SetField(path, *it, at, c, *f, scope);
  }
}

void SceneBuilder::SetField(const std::string& path, const json& v, const std::string& pointer, Component* c,
                            const FieldInfo& f, GameObject* scope) {
  if (IsRefKind(f.kind)) {
    if (f.isList ? !v.is_array() : !(v.is_string() || v.is_null()))
      json_file::Fail(path, pointer, std::string("expected ") + (f.isList ? "a list of object paths" : "an object path or null") +
                                         ", got " + json_file::TypeName(v));
    pending_.push_back({c, &f, &v, path, pointer, scope});
    return;
  }
  Value value;
  if (f.isList) {
    if (!v.is_array()) json_file::Fail(path, pointer, "expected a list, got " + json_file::TypeName(v));
    Value::List items;
    for (size_t i = 0; i < v.size(); ++i) items.push_back(JsonToValue(path, pointer + "/" + std::to_string(i), v[i], f.kind));
    value = Value(std::move(items));
  } else {
    value = JsonToValue(path, pointer, v, f.kind);
  }
  if (!f.set(c, value)) json_file::Fail(path, pointer, "value " + v.dump() + " does not fit field \"" + f.name + "\"");
  if (f.namesTemplate && f.kind == FieldKind::String) CheckTemplateNames(path, v, pointer, f.isList);
}

void SceneBuilder::SetBindings(const std::string& path, const json& v, const std::string& pointer, Component* c,
                               const std::string& key) {
  if (!v.is_array()) json_file::Fail(path, pointer, "expected a list of bindings, got " + json_file::TypeName(v));
  const BoundList bound = BindingsNamed(c, key);
  for (size_t i = 0; i < v.size(); ++i) {
    const json& b = v[i];
    std::string at = pointer + "/" + std::to_string(i);
    if (!b.is_object()) json_file::Fail(path, at, "expected a binding {\"call\": \"Type.Operation\"}, got " + json_file::TypeName(b));
    std::string call = json_file::Get<std::string>(path, b, at, "call", "");
    size_t dot = call.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
      json_file::Fail(path, at + "/call", "expected \"Type.Operation\", got \"" + call + "\"");
    ButtonBinding binding;
    binding.target = json_file::Get<std::string>(path, b, at, "target", "");
    binding.type = call.substr(0, dot);
    binding.operation = call.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Find(binding.type);
    if (!type) json_file::Fail(path, at + "/call", "unknown component type \"" + binding.type + "\"");
    const OperationInfo* op = type->FindOperation(binding.operation);
    if (!op) json_file::Fail(path, at + "/call", binding.type + " has no operation \"" + binding.operation + "\"");
    // Without "args", a control that raises a value passes it to a one-argument operation.
    if (bound.raises && !b.contains("args") && op->params.size() == 1) {
      if (op->params[0] != *bound.raises)
        json_file::Fail(path, at + "/call", call + " takes " + KindName(op->params[0]) + ", but " + key + " passes " +
                                                KindName(*bound.raises));
      binding.passesValue = true;
      bound.list->push_back(std::move(binding));
      continue;
    }
    const json args = b.value("args", json::array());
    if (!args.is_array() || args.size() != op->params.size())
      json_file::Fail(path, at + "/args", call + " takes " + std::to_string(op->params.size()) + " argument(s)");
    for (size_t k = 0; k < args.size(); ++k) {
      if (IsRefKind(op->params[k])) json_file::Fail(path, at + "/args", "object arguments are not supported in bindings");
      binding.args.push_back(JsonToValue(path, at + "/args/" + std::to_string(k), args[k], op->params[k]));
    }
    bound.list->push_back(std::move(binding));
  }
}

SceneBuilder::RootIndex SceneBuilder::IndexRoots(const std::vector<GameObject*>& roots) {
  RootIndex index;
  for (GameObject* root : roots) index[root->name].push_back(root);
  return index;
}

// As Transform::Find: each part of the path is the first child of that name.
Transform* SceneBuilder::FindPath(Transform* from, std::string_view path) {
  while (from && !path.empty()) {
    auto [slot, fresh] = childIndex_.try_emplace(from);
    if (fresh)
      for (int i = 0; i < from->ChildCount(); ++i) slot->second.emplace(from->GetChild(i)->gameObject->name, from->GetChild(i));
    size_t slash = path.find('/');
    auto next = slot->second.find(path.substr(0, slash));
    from = next == slot->second.end() ? nullptr : next->second;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return from;
}

// The first root named as the path's head that holds the rest of the path.
GameObject* SceneBuilder::FindFromRoots(const RootIndex& roots, std::string_view path) {
  size_t slash = path.find('/');
  auto named = roots.find(path.substr(0, slash));
  if (named == roots.end()) return nullptr;
  for (GameObject* root : named->second) {
    if (slash == std::string_view::npos) return root;
    if (Transform* t = FindPath(root->transform, path.substr(slash + 1))) return t->gameObject;
  }
  return nullptr;
}

Object* SceneBuilder::Resolve(const PendingRef& ref, const std::string& pointer, const std::string& text) {
  std::string objectPath = text, typeName;
  if (size_t hash = text.find('#'); hash != std::string::npos) {
    objectPath = text.substr(0, hash);
    typeName = text.substr(hash + 1);
  }
  GameObject* found = nullptr;
  if (GameObject* scope = ref.scope.Get()) {
    if (objectPath == "." || objectPath.empty()) found = scope;
    else if (Transform* t = FindPath(scope->transform, objectPath)) found = t->gameObject;
  }
  if (!found) found = FindFromRoots(sceneRoots_, objectPath);
  if (!found) {
    if (!engineRootsIndexed_) engineRoots_ = IndexRoots(engine_.RootObjects());
    engineRootsIndexed_ = true;
    found = FindFromRoots(engineRoots_, objectPath);
  }
  if (!found) json_file::Fail(ref.path, pointer, "no object at \"" + objectPath + "\"");
  if (typeName.empty()) return found;
  Component* c = found->GetComponent(typeName);
  if (!c) json_file::Fail(ref.path, pointer, "\"" + objectPath + "\" has no " + typeName);
  return c;
}

void SceneBuilder::ResolveReferences(const std::vector<GameObject*>& sceneRoots) {
  sceneRoots_ = IndexRoots(sceneRoots);
  for (const PendingRef& ref : pending_) {
    Component* c = ref.component.Get();
    if (!c) continue;
    auto one = [&](const json& v, const std::string& pointer) -> Value {
      if (v.is_null()) return Value(static_cast<Object*>(nullptr));
      if (!v.is_string()) json_file::Fail(ref.path, pointer, "expected an object path or null, got " + json_file::TypeName(v));
      Object* target = Resolve(ref, pointer, v.get_ref<const std::string&>());
      if (ref.field->pickComponent && !ref.field->pickComponent(target))
        json_file::Fail(ref.path, pointer, "\"" + v.get<std::string>() + "\" has no component of the type field \"" +
                                               ref.field->name + "\" needs");
      return Value(target);
    };
    Value value;
    if (ref.field->isList) {
      Value::List items;
      for (size_t i = 0; i < ref.value->size(); ++i) items.push_back(one((*ref.value)[i], ref.pointer + "/" + std::to_string(i)));
      value = Value(std::move(items));
    } else {
      value = one(*ref.value, ref.pointer);
    }
    if (!ref.field->set(c, value)) json_file::Fail(ref.path, ref.pointer, "reference does not fit field \"" + ref.field->name + "\"");
  }
  pending_.clear();
  childIndex_.clear();
  sceneRoots_.clear();
  engineRoots_.clear();
  engineRootsIndexed_ = false;
}
