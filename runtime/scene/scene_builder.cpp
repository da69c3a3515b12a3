/*
 * Builds game objects from parsed JSON in two passes. The first walks an object entry, creates the
 * object or merges into an existing one, and applies its keys, components and children, expanding
 * templates from their own files on the way. Plain field values are set at once, but references to
 * objects are queued, because their targets may not be built yet. ResolveReferences is the second
 * pass: it must run after the objects are built and while their JSON is still in memory, since the
 * queue points into it.
 */
#include "runtime/scene/scene_builder.h"

#include <algorithm>
#include <array>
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
using namespace std::string_view_literals;

namespace {
// The wording completes messages such as "expected a whole number, got null", so a new kind needs
// a noun phrase too.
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

// Both bounds are inclusive: a colour passes 3 and 4, a vector gives its length twice. Callers
// index the elements without further checks once this returns true.
bool Numbers(const json& j, size_t lo, size_t hi) {
  if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  return true;
}

// A null v means the key was absent, and the fallback is returned. A JSON null written in the file
// is a value of the wrong type and fails.
Vector3 ReadVector3(const std::string& path, const json* v, const JsonPos& pos, std::string_view key, Vector3 fallback) {
  if (!v) return fallback;
  if (!Numbers(*v, 3, 3)) json_file::Fail(path, JsonPos(pos, key), "expected a list of 3 numbers, got " + json_file::TypeName(*v));
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

bool IsRefKind(FieldKind k) { return k == FieldKind::GameObjectRef || k == FieldKind::ComponentRef; }

// A named object rather than a temporary, so that a missing "type" or "call" can be bound by
// reference without copying the text when it is present.
const std::string kNoText;


}  // namespace

Value JsonToValue(const std::string& path, const JsonPos& pointer, const json& j, FieldKind kind) {
  // Fail throws, so the code after a check can read the value knowing its shape.
  auto fail = [&] { json_file::Fail(path, pointer, std::string("expected ") + KindName(kind) + ", got " + json_file::TypeName(j)); };
  switch (kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) fail();
      return Value(j.get<bool>());
    case FieldKind::Int: {
      if (!j.is_number_integer()) fail();
      auto v = j.get<long long>();
      // The value is read as 64 bits and tested before narrowing, so 3000000000 is refused rather
      // than turned into some other int.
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
      // The name is not checked here. For a component field, SetField reports it if the field's
      // setter returns false.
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
      // [1, 0, 0] gets an alpha of 1, while [1, 0, 0, 0.5] keeps its 0.5.
      return Value(Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f});
    case FieldKind::GameObjectRef:
    // References need the built objects, so they have no conversion here: SetField queues them and
    // SetBindings refuses them before calling this.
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

// The members of an object entry, found in one walk of its keys: a lookup by key walks the
// member tree comparing keys, and an entry is asked for eleven.
struct SceneBuilder::ObjectKeys {
  // The order must match kNames, because a name's place there is the slot its value goes into.
  enum Key { Name, Active, Tag, Layer, Persistent, Position, Rotation, Scale, Template, Components, Children, kCount };
  static constexpr std::string_view kNames[kCount] = {"name",     "active", "tag",      "layer",      "persistent", "position",
                                                      "rotation", "scale",  "template", "components", "children"};
  // The entry must already be known to be an object, as Build checks, since key() is valid only on
  // an object's iterator.
  explicit ObjectKeys(const json& j) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      size_t k = 0;
      while (k < kCount && kNames[k] != key) ++k;
      if (k < kCount) values[k] = &*it;
      else if (!unknown) unknown = &key;
    }
  }
  const json* operator[](Key k) const { return values[k]; }

  // Pointers into the entry's JSON, null where a key is absent. They are good only while that JSON
  // stays alive and unchanged.
  std::array<const json*, kCount> values{};
  const std::string* unknown = nullptr;  // the first member (in key order) not among them
};

// The key is looked at first: most keys are fields, and a cast that fails costs a walk of
// the component's class tree.
SceneBuilder::BoundList SceneBuilder::BindingsNamed(Component* c, std::string_view key) {
  // A null list in the result tells ApplyComponent that the key is no binding list of this
  // component, and it then tries the key as a field. A Button leaves raises empty because a click
  // carries no value, whereas a slider passes a number and an input field a text.
  if (key == "onClick"sv) {
    if (auto* button = dynamic_cast<Button*>(c)) return {&button->onClickBindings, {}};
  } else if (key == "onValueChanged"sv) {
    if (auto* slider = dynamic_cast<Slider*>(c)) return {&slider->onValueChangedBindings, FieldKind::Float};
    if (auto* field = dynamic_cast<InputField*>(c)) return {&field->onValueChangedBindings, FieldKind::String};
  } else if (key == "onEndEdit"sv) {
    if (auto* field = dynamic_cast<InputField*>(c)) return {&field->onEndEditBindings, FieldKind::String};
  }
  return {};
}

// The pointer is where j stands in its document, and positions below are spelt from it: with
// "/objects/2", a bad layer is reported at "/objects/2/layer". When existing is given, the entry
// is applied to that object instead of creating one.
GameObject* SceneBuilder::BuildObject(const std::string& path, const json& j, const std::string& pointer, Transform* parent,
                                      GameObject* existing, GameObject* scope) {
  Source src{path, j, pointer};
  const JsonPos pos(pointer);
  return Build(src, j, pos, parent, existing, scope);
}

GameObject* SceneBuilder::Build(Source& src, const json& j, const JsonPos& pos, Transform* parent, GameObject* existing,
                                GameObject* scope) {
  const std::string& path = src.path;
  if (!j.is_object()) json_file::Fail(path, pos, "expected an object, got " + json_file::TypeName(j));
  // Prefix ++ yields depth_ itself, so the guard refers to the member and lowers it again even
  // when a Fail unwinds through here.
  LevelGuard level{++depth_};
  if (depth_ > kMaxDepth)
    json_file::Fail(path, pos, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  const ObjectKeys keys(j);
  GameObject* go = existing;
  // The template's root stands in for this entry's object, and the entry's own keys, components
  // and children are then applied over it, so they win over the template. It also becomes the
  // scope, so references written in the entry look inside this instance first.
  if (!go && keys[ObjectKeys::Template]) {
    go = Expand(src, *keys[ObjectKeys::Template], pos, parent);
    scope = go;
  }
  if (!go) {
    const json* name = keys[ObjectKeys::Name];
    go = engine_.CreateObject(name ? json_file::Text(path, *name, JsonPos(pos, "name")) : std::string("GameObject"), parent);
    // An object built without a scope starts its own, which is handed down to its components and
    // children below.
    if (!scope) scope = go;
  }
  ApplyObjectKeys(src, keys, pos, go);
  if (const json* it = keys[ObjectKeys::Components]) {
    const JsonPos list(pos, "components");
    if (!it->is_array()) json_file::Fail(path, list, "expected a list, got " + json_file::TypeName(*it));
    for (size_t i = 0; i < it->size(); ++i) ApplyComponent(src, (*it)[i], JsonPos(list, i), go, scope);
  }
  if (const json* it = keys[ObjectKeys::Children]) {
    const JsonPos list(pos, "children");
    if (!it->is_array()) json_file::Fail(path, list, "expected a list, got " + json_file::TypeName(*it));
    // An entry merges into a child the object already had (from its template) of the same
    // name; the entry's own children are all new, even when two share a name.
    std::unordered_map<std::string, GameObject*> had;
    for (int i = 0; i < go->transform->ChildCount(); ++i) {
      GameObject* child = go->transform->GetChild(i)->gameObject;
      // emplace keeps the first child of a name, the same one FindPath would choose. The map is
      // filled before the loop below adds children, which is what keeps the entry's new ones out
      // of it.
      had.emplace(child->name, child);
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& child = (*it)[i];
      GameObject* same = nullptr;
      // An entry with its own template makes a new child even if the name is taken. A name that is
      // not a text is passed over here, and Build then reports it with its position.
      if (!had.empty() && child.is_object() && !child.contains("template"sv))
        if (auto name = child.find("name"sv); name != child.end() && name->is_string())
          if (auto found = had.find(name->get_ref<const std::string&>()); found != had.end()) same = found->second;
      Build(src, child, JsonPos(list, i), go->transform, same, scope);
    }
  }
  return go;
}

// The root of the template that `v` (an object's "template") names, built from the template's file.
GameObject* SceneBuilder::Expand(Source& src, const json& v, const JsonPos& pos, Transform* parent) {
  const JsonPos at(pos, "template");
  const std::string& name = json_file::Text(src.path, v, at);
  const std::string file = template_file::Require(assetsDir_, name, src.path, at);
  // expanding_ holds the templates being built, outermost first. If A includes B and B includes A,
  // it holds A, B when A comes up again, and the message shows "A -> B -> A". The chain starts at
  // the first match, so templates that merely led to the cycle are left out.
  if (auto first = std::find(expanding_.begin(), expanding_.end(), name); first != expanding_.end()) {
    std::string chain;
    for (auto t = first; t != expanding_.end(); ++t) {
      chain += *t;
      chain += " -> ";
    }
    json_file::Fail(src.path, at, "template \"" + name + "\" includes itself (" + chain + name + ")");
  }
  // References queued during this build point into tpl, so the parsed document must stay in place
  // until ResolveReferences has run.
  const json& tpl = template_cache::Parsed(file);
  expanding_.push_back(name);
  Source inner{file, tpl, {}};
  const JsonPos root;
  // The scope of the including entry is not passed on. The template's root becomes the scope, so
  // two instances of one template each resolve "." to themselves.
  GameObject* go = Build(inner, tpl, root, parent, nullptr, nullptr);
  expanding_.pop_back();
  return go;
}

// Runs after JsonToValue has accepted the value, so get_ref meets only texts. An empty text in a
// single field is passed over, while a list's elements all go to Require.
void SceneBuilder::CheckTemplateNames(Source& src, const json& v, const JsonPos& pos, bool isList) {
  if (!isList) {
    const std::string& name = v.get_ref<const std::string&>();
    if (!name.empty()) template_file::Require(assetsDir_, name, src.path, pos);
    return;
  }
  for (size_t i = 0; i < v.size(); ++i)
    template_file::Require(assetsDir_, v[i].get_ref<const std::string&>(), src.path, JsonPos(pos, i));
}

void SceneBuilder::ApplyObjectKeys(Source& src, const ObjectKeys& keys, const JsonPos& pos, GameObject* go) {
  using K = ObjectKeys;
  const std::string& path = src.path;
  // Tested before the other keys, so a misspelt one stops the build before anything in the entry
  // is applied to the object.
  if (keys.unknown) json_file::Fail(path, JsonPos(pos, *keys.unknown), "unknown object key \"" + *keys.unknown + "\"");
  if (const json* name = keys[K::Name]) go->name = json_file::Text(path, *name, JsonPos(pos, "name"));
  if (const json* tag = keys[K::Tag]) go->tag = json_file::Text(path, *tag, JsonPos(pos, "tag"));
  const JsonPos layerAt(pos, "layer");
  // An absent key falls back to the object's current value, here and for most keys below, so
  // merging into a template's object keeps what the template set.
  int layer = keys[K::Layer] ? json_file::As<int>(path, *keys[K::Layer], layerAt) : go->layer;
  if (layer < 0 || layer > 31) json_file::Fail(path, layerAt, "a layer is 0 to 31, got " + std::to_string(layer));
  go->layer = layer;
  go->transform->SetLocalPosition(ReadVector3(path, keys[K::Position], pos, "position", go->transform->LocalPosition()));
  // Rotation is skipped when absent instead of written back: the file gives Euler angles and the
  // object takes a quaternion, so there is no fallback in the same form.
  if (keys[K::Rotation]) go->transform->SetLocalRotation(Quaternion::Euler(ReadVector3(path, keys[K::Rotation], pos, "rotation", {})));
  go->transform->SetLocalScale(ReadVector3(path, keys[K::Scale], pos, "scale", go->transform->LocalScale()));
  const json* active = keys[K::Active];
  go->SetActive(active ? json_file::As<bool>(path, *active, JsonPos(pos, "active")) : go->activeSelf());
  const json* persistent = keys[K::Persistent];
  // Only true has an effect; an entry that says false does not take back a mark made earlier, such
  // as by its template.
  if (persistent && json_file::As<bool>(path, *persistent, JsonPos(pos, "persistent"))) engine_.MarkPersistent(go);
}

void SceneBuilder::ApplyComponent(Source& src, const json& j, const JsonPos& pos, GameObject* go, GameObject* scope) {
  const std::string& path = src.path;
  if (!j.is_object()) json_file::Fail(path, pos, "expected a component object, got " + json_file::TypeName(j));
  const std::string* typeText = json_file::GetText(path, j, pos, "type");
  const std::string& typeName = typeText ? *typeText : kNoText;
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) json_file::Fail(path, JsonPos(pos, "type"), "unknown component type \"" + typeName + "\"");
  // A component the object already has is changed in place, which lets an entry adjust one that
  // its template added. A new one is added only when the lookup finds none.
  Component* c = typeName == "Transform"sv ? go->transform : go->GetComponent(typeName);
  if (!c) c = go->AddComponent(typeName);
  // Members come in key order, not in the order written in the file, so fields must not depend on
  // being set in the file's order.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type"sv) continue;
    const JsonPos at(pos, key);
    if (key == "enabled"sv) {
      c->SetEnabled(json_file::As<bool>(path, *it, at));
      continue;
    }
    // Binding lists are tried before fields, so on a Button "onClick" never reaches FindField.
    if (const BoundList bound = BindingsNamed(c, key); bound.list) {
      SetBindings(src, *it, at, bound, key);
      continue;
    }
    const FieldInfo* f = type->FindField(key);
    if (!f) json_file::Fail(path, at, typeName + " has no field \"" + key + "\"");
    SetField(src, *it, at, c, *f, scope);
  }
}

// SIZE_MAX marks a source not yet recorded. The first reference in a source records it and later
// ones share its index, so a source without references costs nothing. The root text is copied
// because it must outlast the build, while the root JSON is only pointed at.
size_t SceneBuilder::Keep(Source& src) {
  if (src.kept != SIZE_MAX) return src.kept;
  kept_.push_back({src.path, &src.root, std::string(src.rootText)});
  src.kept = kept_.size() - 1;
  return src.kept;
}

// A queued reference carries its value's address but no position, so the document is searched when
// an error needs one. A root text of "/objects/2" and a value found at "/components/0/door" give
// "/objects/2/components/0/door".
std::string SceneBuilder::PositionOf(const PendingRef& ref, const json& v) const {
  const KeptSource& kept = kept_[ref.source];
  return kept.rootText + PositionIn(*kept.root, v);
}

void SceneBuilder::SetField(Source& src, const json& v, const JsonPos& pos, Component* c, const FieldInfo& f,
                            GameObject* scope) {
  const std::string& path = src.path;
  if (IsRefKind(f.kind)) {
    // Only the outer shape is checked here, while the position is at hand. The elements of a list
    // are checked in ResolveReferences.
    if (f.isList ? !v.is_array() : !(v.is_string() || v.is_null()))
      json_file::Fail(path, pos, std::string("expected ") + (f.isList ? "a list of object paths" : "an object path or null") +
                                     ", got " + json_file::TypeName(v));
    // The addresses of the field and the JSON value are stored, not copies, so both must outlive
    // the queue.
    pending_.push_back({c, &f, &v, Keep(src), scope});
    return;
  }
  Value value;
  if (f.isList) {
    if (!v.is_array()) json_file::Fail(path, pos, "expected a list, got " + json_file::TypeName(v));
    Value::List items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) items.push_back(JsonToValue(path, JsonPos(pos, i), v[i], f.kind));
    value = Value(std::move(items));
  } else {
    value = JsonToValue(path, pos, v, f.kind);
  }
  // The setter has the last word: a value of the right kind can still be refused, and its false
  // result becomes an error at this position.
  if (!f.set(c, value)) json_file::Fail(path, pos, "value " + v.dump() + " does not fit field \"" + f.name + "\"");
  // Checking the names while building makes a wrong one fail at its place in the file instead of
  // when it is first instantiated.
  if (f.namesTemplate && f.kind == FieldKind::String) CheckTemplateNames(src, v, pos, f.isList);
}

void SceneBuilder::SetBindings(Source& src, const json& v, const JsonPos& pos, const BoundList& bound,
                               const std::string& key) {
  static const json kNoArgs = json::array();
  const std::string& path = src.path;
  if (!v.is_array()) json_file::Fail(path, pos, "expected a list of bindings, got " + json_file::TypeName(v));
  // Bindings are added to the control's list without clearing it, so those from a template stay
  // and come before the entry's own.
  for (size_t i = 0; i < v.size(); ++i) {
    const json& b = v[i];
    const JsonPos at(pos, i);
    const JsonPos callAt(at, "call");
    if (!b.is_object()) json_file::Fail(path, at, "expected a binding {\"call\": \"Type.Operation\"}, got " + json_file::TypeName(b));
    const std::string* callText = json_file::GetText(path, b, at, "call");
    const std::string& call = callText ? *callText : kNoText;
    size_t dot = call.find('.');
    // "Door.Open" splits into type "Door" and operation "Open"; ".Open", "Door." and "Door" are
    // refused. Only the first dot splits, so the rest of the text belongs to the operation.
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
      json_file::Fail(path, callAt, "expected \"Type.Operation\", got \"" + call + "\"");
    ButtonBinding binding;
    // The target is kept as text and is not looked up here, so a wrong path raises no error at
    // this point.
    if (const std::string* target = json_file::GetText(path, b, at, "target")) binding.target = *target;
    binding.type = call.substr(0, dot);
    binding.operation = call.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Find(binding.type);
    if (!type) json_file::Fail(path, callAt, "unknown component type \"" + binding.type + "\"");
    const OperationInfo* op = type->FindOperation(binding.operation);
    if (!op) json_file::Fail(path, callAt, binding.type + " has no operation \"" + binding.operation + "\"");
    const auto argsIt = b.find("args"sv);
    // Without "args", a control that raises a value passes it to a one-argument operation.
    if (bound.raises && argsIt == b.end() && op->params.size() == 1) {
      // The kinds must be equal, with no conversion: a slider's number is not passed to an
      // operation that takes a whole number.
      if (op->params[0] != *bound.raises)
        json_file::Fail(path, callAt, call + " takes " + KindName(op->params[0]) + ", but " + key + " passes " +
                                          KindName(*bound.raises));
      binding.passesValue = true;
      bound.list->push_back(std::move(binding));
      continue;
    }
    // A missing "args" counts as an empty list, so an operation without parameters passes the size
    // check below and one with two fails it.
    const json& args = argsIt == b.end() ? kNoArgs : *argsIt;
    const JsonPos argsAt(at, "args");
    if (!args.is_array() || args.size() != op->params.size())
      json_file::Fail(path, argsAt, call + " takes " + std::to_string(op->params.size()) + " argument(s)");
    for (size_t k = 0; k < args.size(); ++k) {
      // Binding arguments are stored as finished values and never enter the queue that
      // ResolveReferences works through, so a reference could not be filled in later.
      if (IsRefKind(op->params[k])) json_file::Fail(path, argsAt, "object arguments are not supported in bindings");
      binding.args.push_back(JsonToValue(path, JsonPos(argsAt, k), args[k], op->params[k]));
    }
    bound.list->push_back(std::move(binding));
  }
}

// Roots that share a name are kept in the order given, which decides the one FindFromRoots tries
// first.
SceneBuilder::RootIndex SceneBuilder::IndexRoots(const std::vector<GameObject*>& roots) {
  RootIndex index;
  for (GameObject* root : roots) index[root->name].push_back(root);
  return index;
}

// As Transform::Find: each part of the path is the first child of that name. Few children
// are scanned; an index pays only for many.
Transform* SceneBuilder::FindPath(Transform* from, std::string_view path) {
  constexpr int kScanned = 8;
  while (from && !path.empty()) {
    size_t slash = path.find('/');
    // Without a slash, substr takes the whole text, so the last part needs no case of its own.
    // "Arm/Hand" gives "Arm" first, then "Hand".
    const std::string_view part = path.substr(0, slash);
    const int count = from->ChildCount();
    Transform* next = nullptr;
    if (count <= kScanned) {
      for (int i = 0; i < count && !next; ++i)
        if (from->GetChild(i)->gameObject->name == part) next = from->GetChild(i);
    } else {
      // The index for a parent is filled once, on the first lookup that needs it, and does not
      // follow later changes to its children. emplace keeps the first child of a name, so it
      // agrees with the scan above.
      auto [slot, fresh] = childIndex_.try_emplace(from);
      if (fresh)
        for (int i = 0; i < count; ++i) slot->second.emplace(from->GetChild(i)->gameObject->name, from->GetChild(i));
      if (auto found = slot->second.find(part); found != slot->second.end()) next = found->second;
    }
    // A part that is not found makes from null, which ends the loop and is returned. An empty path
    // returns the starting transform itself.
    from = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return from;
}

// The first root named as the path's head that holds the rest of the path.
GameObject* SceneBuilder::FindFromRoots(const RootIndex& roots, std::string_view path) {
  size_t slash = path.find('/');
  auto named = roots.find(path.substr(0, slash));
  if (named == roots.end()) return nullptr;
  // A root that lacks the rest of the path does not end the search: with two roots named "UI",
  // "UI/Menu" is found in the second if the first has no "Menu".
  for (GameObject* root : named->second) {
    if (slash == std::string_view::npos) return root;
    if (Transform* t = FindPath(root->transform, path.substr(slash + 1))) return t->gameObject;
  }
  return nullptr;
}

Object* SceneBuilder::Resolve(const PendingRef& ref, const json& v, std::string_view text) {
  std::string_view objectPath = text, typeName;
  // "Door/Handle#Button" asks for the Button on the object at "Door/Handle". Without a '#', the
  // result is the game object itself.
  if (size_t hash = text.find('#'); hash != std::string_view::npos) {
    objectPath = text.substr(0, hash);
    typeName = text.substr(hash + 1);
  }
  GameObject* found = nullptr;
  if (GameObject* scope = ref.scope.Get()) {
    // "." and an empty path both mean the scope object, so "#Slider" is the Slider on it. The
    // scope is searched before any roots, so a name inside a template instance hides the same name
    // elsewhere in the scene.
    if (objectPath == "."sv || objectPath.empty()) found = scope;
    else if (Transform* t = FindPath(scope->transform, objectPath)) found = t->gameObject;
  }
  if (!found) found = FindFromRoots(sceneRoots_, objectPath);
  if (!found) {
    // The engine's roots are the last resort and are indexed only when a reference first gets this
    // far, then reused until ResolveReferences ends.
    if (!engineRootsIndexed_) engineRoots_ = IndexRoots(engine_.RootObjects());
    engineRootsIndexed_ = true;
    found = FindFromRoots(engineRoots_, objectPath);
  }
  if (!found) json_file::Fail(PathOf(ref), PositionOf(ref, v), "no object at \"" + std::string(objectPath) + "\"");
  if (typeName.empty()) return found;
  Component* c = found->GetComponent(typeName);
  if (!c)
    json_file::Fail(PathOf(ref), PositionOf(ref, v),
                    "\"" + std::string(objectPath) + "\" has no " + std::string(typeName));
  return c;
}

void SceneBuilder::ResolveReferences(const std::vector<GameObject*>& sceneRoots) {
  sceneRoots_ = IndexRoots(sceneRoots);
  for (const PendingRef& ref : pending_) {
    Component* c = ref.component.Get();
    // With no component left there is no field to set, so the reference is dropped without
    // resolving its path.
    if (!c) continue;
    auto one = [&](const json& v) -> Value {
      if (v.is_null()) return Value(static_cast<Object*>(nullptr));
      if (!v.is_string())
        json_file::Fail(PathOf(ref), PositionOf(ref, v), "expected an object path or null, got " + json_file::TypeName(v));
      const std::string& text = v.get_ref<const std::string&>();
      Object* target = Resolve(ref, v, text);
      // Tested before the setter so that the error can name the path and the field. A null
      // reference has returned already, so pickComponent is never called for one.
      if (ref.field->pickComponent && !ref.field->pickComponent(target))
        json_file::Fail(PathOf(ref), PositionOf(ref, v),
                        "\"" + text + "\" has no component of the type field \"" + ref.field->name + "\" needs");
      return Value(target);
    };
    Value value;
    if (ref.field->isList) {
      Value::List items;
      items.reserve(ref.value->size());
      for (size_t i = 0; i < ref.value->size(); ++i) items.push_back(one((*ref.value)[i]));
      value = Value(std::move(items));
    } else {
      value = one(*ref.value);
    }
    // A list is set in one call with all its targets resolved, so a bad element fails before the
    // field is touched.
    if (!ref.field->set(c, value))
      json_file::Fail(PathOf(ref), PositionOf(ref, *ref.value), "reference does not fit field \"" + ref.field->name + "\"");
  }
  // The queue and the indexes point at this build's JSON and objects, so nothing may carry over to
  // the next one. Resetting the flag makes the next call index the engine's roots afresh.
  pending_.clear();
  kept_.clear();
  childIndex_.clear();
  sceneRoots_.clear();
  engineRoots_.clear();
  engineRootsIndexed_ = false;
}
