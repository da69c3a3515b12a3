/*
 * Reads a variant value as a float or turns it into readable text. Describe visits the held
 * alternative; scene objects are shown by their path in the hierarchy, and lists by describing
 * their elements in turn.
 */
#include "platform/engine/value.h"

#include <fmt/format.h>
#include "platform/engine/game_object.h"

bool Value::ToFloat(float& out) const {
  if (auto* f = As<float>()) return out = *f, true;
  // Ints beyond 2^24 may lose precision: 16777217 becomes 16777216.
  if (auto* i = As<int>()) return out = static_cast<float>(*i), true;
  return false;
}

namespace {
std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  // Parents are put in front on the way up, giving root/child/leaf.
  for (const Transform* t = go->transform->Parent(); t; t = t->Parent()) path = t->gameObject->name + "/" + path;
  return path;
}
}  // namespace

std::string Value::Describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vector2 v) const { return fmt::format("({}, {})", v.x, v.y); }
    std::string operator()(Vector3 v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
    std::string operator()(Color c) const { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
    std::string operator()(Object* o) const {
      if (!o) return "null";
      if (auto* go = dynamic_cast<GameObject*>(o)) return PathOf(go);
      // A component reads as its object's path plus its type, such as Root/Door#Mover, so its
      // gameObject must be set.
      if (auto* c = dynamic_cast<Component*>(o)) return PathOf(c->gameObject) + "#" + c->TypeName();
      return o->name;
    }
    std::string operator()(const List& l) const {
      std::string s = "[";
      for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].Describe();
      return s + "]";
    }
  };
  return std::visit(Visitor{}, data);
}
