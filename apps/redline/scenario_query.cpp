#include "apps/redline/scenario_query.h"

#include <cstdlib>
#include "platform/engine/find.h"
#include "platform/engine/reflection.h"
#include "runtime/core/engine.h"

namespace scenario {
namespace {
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
  size_t dot = text.rfind('.', paren == std::string::npos ? std::string::npos : paren);
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
  componentText = text.substr(0, dot);
  member = text.substr(dot + 1);
  return true;
}
}  // namespace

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
  if (text.find('/') == std::string::npos && SplitMember(text, compText, member) && TypeRegistry::Find(compText)) {
    Value v;
    if (!ReadValue(text, v, why)) return nullptr;
    auto* o = v.As<Object*>();
    GameObject* go = o ? reflect::ObjectOf(*o) : nullptr;
    if (!go) why = text + " is " + v.Describe();
    return go;
  }
  if (GameObject* go = FindPath(text)) return go;
  why = "no object at " + text;
  return nullptr;
}

bool ReadValue(const std::string& text, Value& out, std::string& why) {
  if (text.find('(') != std::string::npos) return CallOperation(text, out, why);
  std::string compText, member;
  if (!SplitMember(text, compText, member)) {
    why = "not a Type.field: " + text;
    return false;
  }
  Component* c = FindComponent(compText, why);
  if (!c) return false;
  const FieldInfo* f = c->Type()->FindField(member);
  if (!f) {
    why = c->TypeName() + " has no field " + member;
    return false;
  }
  out = f->get(c);
  return true;
}

bool WriteField(const std::string& text, const Value& value, std::string& why) {
  std::string compText, member;
  if (!SplitMember(text, compText, member)) {
    why = "not a Type.field: " + text;
    return false;
  }
  Component* c = FindComponent(compText, why);
  if (!c) return false;
  const FieldInfo* f = c->Type()->FindField(member);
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
  std::vector<Value> args;
  std::string inner = text.substr(open + 1, close - open - 1);
  size_t start = 0;
  while (start < inner.size()) {
    size_t comma = inner.find(',', start);
    std::string word = inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!word.empty() && word.front() == ' ') word.erase(0, 1);
    while (!word.empty() && word.back() == ' ') word.pop_back();
    bool ok;
    args.push_back(ParseLiteral(word, ok));
    if (!ok) {
      why = "argument " + word + " is not a literal";
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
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
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return Value(word.substr(1, word.size() - 2));
  if (word == "true" || word == "True") return Value(true);
  if (word == "false" || word == "False") return Value(false);
  if (word == "null") return Value(static_cast<Object*>(nullptr));
  char* end = nullptr;
  if (!word.empty()) {
    long long i = std::strtoll(word.c_str(), &end, 10);
    if (*end == '\0' && i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<int>(i));
    double d = std::strtod(word.c_str(), &end);
    if (*end == '\0') return Value(d);
  }
  ok = false;
  return Value();
}
}  // namespace scenario
