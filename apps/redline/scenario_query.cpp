/*
 * Resolves the names a scenario writes as text to live objects, components, fields and operations,
 * and reads, writes or calls them through reflection. FindObject, FindComponent, ReadValue and
 * CallOperation call one another, so the object part of a name may itself be a field or call that
 * yields an object. Names that need no component, the static targets and static fields, are tried
 * before a live component is searched for. Objects and components are looked up anew on each call,
 * and a failure returns null or false with the reason in why, which means nothing after a success.
 */
#include "apps/redline/scenario_query.h"

#include <cfloat>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <map>
#include "platform/engine/audio_listener.h"
#include "platform/engine/find.h"
#include "platform/engine/reflection.h"
#include "runtime/core/engine.h"
#include "runtime/template/runtime_driving_template.h"

namespace scenario {
namespace {
// The first segment must equal a root's name and the rest goes to Transform::Find: UI/Panel/Button
// looks for Panel/Button under UI. When several roots share the name, the search moves on to the
// next one if the rest is not found; without a slash the first such root wins.
GameObject* FindPath(const std::string& path) {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* root : Engine::Current().RootObjects()) {
    if (root->name != head) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform->Find(path.substr(slash + 1))) return t->gameObject;
  }
  return nullptr;
}

// Prefers a component whose object is active in the hierarchy and falls back to the first inactive
// one, so a type can still be reached while its objects are switched off.
Component* FirstOfType(const std::string& type) {
  Component* inactive = nullptr;
  for (Component* c : LiveComponents()) {
    if (!c || c->TypeName() != type) continue;
    if (c->gameObject->activeInHierarchy()) return c;
    if (!inactive) inactive = c;
  }
  return inactive;
}

// Splits "Path:Type.member" / "Type.member" into component text and member.
bool SplitMember(const std::string& text, std::string& componentText, std::string& member) {
  size_t paren = text.find('(');
  // The search for the last dot stops at the parenthesis, so dots in arguments do not count:
  // Car.SetSpeed(1.5) splits into Car and SetSpeed(1.5). The next line refuses a missing dot and
  // an empty side, as in ".speed" or "Car.".
  size_t dot = text.rfind('.', paren == std::string::npos ? std::string::npos : paren);
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
  componentText = text.substr(0, dot);
  member = text.substr(dot + 1);
  return true;
}
// Values that live outside any component: the master volume and the loaded highway settings.
struct StaticTarget {
  std::function<Value()> get;
  std::function<bool(const Value&)> set;
};

template <class T>
StaticTarget Variable(std::function<T&()> where) {
  // where() is called on each read and write rather than once, so a setting is always reached
  // through the current template instance.
  return {[where] { return reflect::ToValue(where()); },
          [where](const Value& v) { return reflect::FromValue(v, where()); }};
}

template <class T>
StaticTarget Setting(T HighwaySettings::*member) {
  return Variable<T>([member]() -> T& { return RuntimeDrivingTemplate::Instance().EditableSettings().*member; });
}

const std::map<std::string, StaticTarget>& StaticTargets() {
  using H = HighwaySettings;
  // Built once, on first use; the entries hold accessors, not values, so later reads see changes.
  // The whole text is the key and must match exactly.
  static const std::map<std::string, StaticTarget> targets{
      {"AudioListener.volume", Variable<float>([]() -> float& { return AudioListener::volume; })},
      {"AudioListener.pause", Variable<bool>([]() -> bool& { return AudioListener::pause; })},
      {"HighwaySettings.minimumSpeedForGainScore", Setting(&H::minimumSpeedForGainScore)},
      {"HighwaySettings.minimumSpeedForHighSpeed", Setting(&H::minimumSpeedForHighSpeed)},
      {"HighwaySettings.minimumCollisionForGameOver", Setting(&H::minimumCollisionForGameOver)},
      {"HighwaySettings.trafficLayer", Setting(&H::trafficLayer)},
      {"HighwaySettings.explosionEffect", Setting(&H::explosionEffect)},
      {"HighwaySettings.hornClip", Setting(&H::hornClip)},
      {"HighwaySettings.totalDistanceMoneyMP", Setting(&H::totalDistanceMoneyMP)},
      {"HighwaySettings.totalNearMissMoneyMP", Setting(&H::totalNearMissMoneyMP)},
      {"HighwaySettings.totalOverspeedMoneyMP", Setting(&H::totalOverspeedMoneyMP)},
      {"HighwaySettings.totalOppositeDirectionMP", Setting(&H::totalOppositeDirectionMP)},
  };
  return targets;
}

// A static field of a registered type ("SceneChanger.adShown"), readable with no live
// component of that type.
const FieldInfo* StaticFieldOf(const std::string& compText, const std::string& member) {
  // A colon names the component of one object, so such a text is left to the ordinary component
  // lookup.
  const TypeInfo* type = compText.find(':') == std::string::npos ? TypeRegistry::Find(compText) : nullptr;
  const FieldInfo* f = type ? type->FindField(member) : nullptr;
  return f && f->isStatic ? f : nullptr;
}

const StaticTarget* FindStatic(const std::string& text) {
  auto it = StaticTargets().find(text);
  return it == StaticTargets().end() ? nullptr : &it->second;
}

// Splits an argument list at the commas that are not inside parentheses or quotes.
std::vector<std::string> SplitArguments(const std::string& inner) {
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  bool quoted = false;
  for (char ch : inner) {
    if (ch == '"') quoted = !quoted;
    if (!quoted && ch == '(') ++depth;
    if (!quoted && ch == ')') --depth;
    if (!quoted && depth == 0 && ch == ',') {
      parts.push_back(part);
      part.clear();
      continue;
    }
    part += ch;
  }
  // Empty text gives no arguments, as in Open(), but a trailing comma leaves an empty last part:
  // "1," gives "1" and "", and the empty one is later refused as a literal.
  if (!part.empty() || !parts.empty()) parts.push_back(part);
  for (auto& p : parts) {
    while (!p.empty() && p.front() == ' ') p.erase(0, 1);
    while (!p.empty() && p.back() == ' ') p.pop_back();
  }
  return parts;
}

// A number of a literal: finite and within float range, since values are held as float.
bool ParseFiniteNumber(const std::string& word, double& out) {
  // On empty text strtod stops at the terminator at once, so the test below would accept it as 0.
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  // The whole word must be used up, so 5px fails; strtod also reads inf and nan, which isfinite
  // refuses. The FLT_MAX bound keeps the later cast to float defined.
  return *end == '\0' && std::isfinite(out) && std::fabs(out) <= static_cast<double>(FLT_MAX);
}

// "vec(x, y)", "vec(x, y, z)", "rgba(r, g, b, a)".
bool ParseComposite(const std::string& word, Value& out) {
  bool isVec = word.rfind("vec(", 0) == 0, isColor = word.rfind("rgba(", 0) == 0;
  if ((!isVec && !isColor) || word.back() != ')') return false;
  size_t open = word.find('(');
  // The length leaves out both parentheses: vec(1, 2) has 9 characters with open at 3, so 9 - 3 -
  // 2 = 4 characters remain, "1, 2".
  std::vector<std::string> parts = SplitArguments(word.substr(open + 1, word.size() - open - 2));
  std::vector<float> n;
  for (const auto& p : parts) {
    double d;
    if (!ParseFiniteNumber(p, d)) return false;
    n.push_back(static_cast<float>(d));
  }
  if (isColor && n.size() == 4) return out = Value(Color(n[0], n[1], n[2], n[3])), true;
  if (isVec && n.size() == 3) return out = Value(Vector3{n[0], n[1], n[2]}), true;
  if (isVec && n.size() == 2) return out = Value(Vector2{n[0], n[1]}), true;
  return false;
}
}  // namespace

// Takes "Type" or "Object:Type". The type is checked against the registry first, so a misspelt
// type gives a different reason from one with no live component. The part before the last colon
// goes through FindObject, so Spawner.target:Door means the Door on the object that Spawner's
// target field refers to.
Component* FindComponent(const std::string& text, std::string& why) {
  size_t colon = text.rfind(':');
  std::string type = colon == std::string::npos ? text : text.substr(colon + 1);
  if (!TypeRegistry::Find(type)) {
    why = "no component type " + type;
    return nullptr;
  }
  if (colon == std::string::npos) {
    Component* c = FirstOfType(type);
    if (!c) why = "no live " + type;
    return c;
  }
  GameObject* go = FindObject(text.substr(0, colon), why);
  if (!go) return nullptr;
  Component* c = go->GetComponent(type);
  if (!c) why = text.substr(0, colon) + " has no " + type;
  return c;
}

GameObject* FindObject(const std::string& text, std::string& why) {
  std::string compText, member;
  // A dotted text is read as a field only if the part before the last dot is a registered type;
  // otherwise it stays a path, so an object named Crate.001 is still found when Crate is no type.
  if (text.find('/') == std::string::npos && SplitMember(text, compText, member) && TypeRegistry::Find(compText)) {
    Value v;
    if (!ReadValue(text, v, why)) return nullptr;
    // As gives null when the value is of another kind, so naming a number field ends in a reason
    // that quotes its value.
    auto* o = v.As<Object*>();
    GameObject* go = o ? reflect::ObjectOf(*o) : nullptr;
    if (!go) why = text + " is " + v.Describe();
    return go;
  }
  // Paths are tried before types, so an object named like a type hides the first component of that
  // type.
  if (GameObject* go = FindPath(text)) return go;
  if (text.find('/') == std::string::npos && TypeRegistry::Find(text)) {
    if (Component* c = FirstOfType(text)) return c->gameObject;
    why = "no live " + text;
    return nullptr;
  }
  why = "no object at " + text;
  return nullptr;
}

bool ReadValue(const std::string& text, Value& out, std::string& why) {
  if (const StaticTarget* s = FindStatic(text)) return out = s->get(), true;
  // Reading a call really invokes the operation, so its side effects happen again on every read.
  if (text.find('(') != std::string::npos) return CallOperation(text, out, why);
  std::string compText, member;
  if (!SplitMember(text, compText, member)) {
    why = "not a Type.field: " + text;
    return false;
  }
  if (const FieldInfo* f = StaticFieldOf(compText, member)) return out = f->get(nullptr), true;
  Component* c = FindComponent(compText, why);
  if (!c) return false;
  const FieldInfo* f = c->Type()->FindField(member);
  // A field named enabled that the type registers itself takes precedence over the component's own
  // switch.
  if (!f && member == "enabled") return out = Value(c->IsEnabled()), true;
  if (!f) {
    why = c->TypeName() + " has no field " + member;
    return false;
  }
  out = f->get(c);
  return true;
}

bool WriteField(const std::string& text, const Value& value, std::string& why) {
  if (const StaticTarget* s = FindStatic(text)) {
    if (s->set(value)) return true;
    why = "value " + value.Describe() + " does not fit " + text;
    return false;
  }
  std::string compText, member;
  if (!SplitMember(text, compText, member)) {
    why = "not a Type.field: " + text;
    return false;
  }
  const FieldInfo* f = StaticFieldOf(compText, member);
  Component* c = nullptr;
  if (!f) {
    c = FindComponent(compText, why);
    if (!c) return false;
    f = c->Type()->FindField(member);
  }
  // c is set here: f can be null only after the component branch above has run.
  if (!f && member == "enabled") {
    auto* on = value.As<bool>();
    if (!on) return why = "enabled takes true or false, got " + value.Describe(), false;
    c->SetEnabled(*on);
    return true;
  }
  if (!f) {
    why = c->TypeName() + " has no field " + member;
    return false;
  }
  if (!f->set(c, value)) {
    why = "value " + value.Describe() + " does not fit " + text;
    return false;
  }
  return true;
}

bool CallOperation(const std::string& text, Value& result, std::string& why) {
  size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close != text.size() - 1) {
    why = "not a call: " + text;
    return false;
  }
  std::string compText, member;
  if (!SplitMember(text.substr(0, open), compText, member)) {
    why = "not a Type.Operation(...): " + text;
    return false;
  }
  // All arguments are parsed before the component is looked up, so a bad literal fails with
  // nothing invoked.
  std::vector<Value> args;
  for (const std::string& word : SplitArguments(text.substr(open + 1, close - open - 1))) {
    bool ok;
    args.push_back(ParseLiteral(word, ok));
    if (!ok) {
      why = "argument " + word + " is not a literal";
      return false;
    }
  }
  Component* c = FindComponent(compText, why);
  if (!c) return false;
  const OperationInfo* op = c->Type()->FindOperation(member);
  if (!op) {
    why = c->TypeName() + " has no operation " + member;
    return false;
  }
  try {
    result = op->invoke(c, args);
  } catch (const std::invalid_argument& e) {
    why = text + ": " + e.what();
    return false;
  }
  return true;
}

Value ParseLiteral(const std::string& word, bool& ok) {
  ok = true;
  // The size test keeps a lone quote from serving as both ends. Quoted text is taken first, so
  // "true" and "5" in quotes stay text.
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return Value(word.substr(1, word.size() - 2));
  if (word == "true" || word == "True") return Value(true);
  if (word == "false" || word == "False") return Value(false);
  if (word == "null") return Value(static_cast<Object*>(nullptr));
  Value composite;
  if (ParseComposite(word, composite)) return composite;
  if (!word.empty()) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise
    // spoil a valid number.
    errno = 0;
    long long i = std::strtoll(word.c_str(), &end, 10);
    // Whole numbers in the 32-bit range become int and the rest double: 7 gives an int, while 7.0
    // stops at the dot and 3000000000 is too large, so both go on to ParseFiniteNumber.
    if (*end == '\0' && errno == 0 && i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<int>(i));
    double d;
    if (ParseFiniteNumber(word, d)) return Value(d);
  }
  ok = false;
  return Value();
}
}  // namespace scenario
