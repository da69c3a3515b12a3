/*
 * Keeps a process-wide table of type descriptions that can be looked up by name or by C++ type,
 * and converts loosely typed values to ints, enum indices and game objects. Add takes ownership of
 * a description and files a raw pointer to it in both maps, which the Find calls then read.
 * Nothing here locks, so registration must not overlap with lookups on another thread.
 */
#include "platform/engine/reflection.h"

#include <climits>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {
// Hashed: a scene load looks a type up by name for every component it builds, and ordered
// maps compare type names (or, for type_index, mangled names) several times per lookup.
struct NameHash {
  using is_transparent = void;
  // Together with std::equal_to<>, this lets find take a string_view without building a
  // std::string key.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Registry {
  // Owns the descriptions. The pointers in both maps survive growth of the vector because each
  // TypeInfo is its own allocation.
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
};
Registry& Types() {
  static Registry registry;
  return registry;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  Registry& r = Types();
  auto it = r.byName.find(info->name);
  if (it != r.byName.end()) return *it->second;  // registering twice keeps the first
  const TypeInfo* raw = info.get();
  r.byName.emplace(raw->name, raw);
  // emplace leaves an existing key alone, so if two names share a C++ type, lookup by type yields
  // the first registered.
  r.byType.emplace(raw->cppType, raw);
  r.types.push_back(std::move(info));
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = Types();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
  auto& r = Types();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& t : Types().types) out.push_back(t.get());
  return out;
}

const TypeInfo* TypeOf(const std::type_info& type) { return TypeRegistry::Find(type); }

namespace reflect {
bool ToInt(const Value& v, int& out) {
  if (auto* i = v.As<int>()) return out = *i, true;
  // A float is accepted only when it is a whole number inside the int range.
  if (auto* f = v.As<float>()) {
    if (!std::isfinite(*f) || std::trunc(*f) != *f) return false;
    // INT_MAX rounds up to 2147483648 as a float, so that bound is excluded with >=, while INT_MIN
    // is exact and allowed.
    if (*f < static_cast<float>(INT_MIN) || *f >= static_cast<float>(INT_MAX)) return false;
    out = static_cast<int>(*f);
    return true;
  }
  if (auto* b = v.As<bool>()) return out = *b ? 1 : 0, true;
  return false;
}

// A string must equal a name exactly and gives its index; a number must fall inside the list
// unless the list is empty. With three names, 2 passes and 3 fails, though out has by then been
// set to 3.
bool ToEnum(const Value& v, const std::vector<std::string>& names, int& out) {
  if (auto* s = v.As<std::string>()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == *s) return out = static_cast<int>(i), true;
    return false;
  }
  if (!ToInt(v, out)) return false;
  return names.empty() || (out >= 0 && out < static_cast<int>(names.size()));
}

GameObject* ObjectOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject;
  return nullptr;
}
}  // namespace reflect
