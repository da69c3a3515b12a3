/*
 * Builds objects out of components, searches for them and passes them messages, while lifecycle
 * work goes to the current engine. An object owns its components, and the parent links of their
 * transforms form the hierarchy that activity checks and path searches walk. Attaching, a change
 * of activity and destruction are handed on to the engine, and that step is skipped where none is
 * current. Create and the searches use the current engine without such a check.
 */
#include "platform/engine/game_object.h"

#include <array>
#include "platform/engine/debug.h"
#include "platform/engine/reflection.h"
#include "runtime/core/engine.h"

GameObject::GameObject(std::string n) : transform(new Transform()) {
  name = std::move(n);
  transform->gameObject = this;
  transform->transform = transform;
  transform->type_ = TypeRegistry::Find(typeid(Transform));
  // Room for the few components most objects carry: one allocation, not one per doubling.
  components_.reserve(4);
  // From here components_ owns the Transform; the transform member is a plain pointer to it.
  components_.emplace_back(transform);
}

// Popped one by one because the standard leaves open in which order a vector destroys its
// elements.
GameObject::~GameObject() {
  // Components go last-added first; the Transform (first) goes last.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform; t; t = t->Parent())
    if (!t->gameObject->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Compared before and after the flag changes, since hooks depend on the whole chain of parents.
  // Switching on a child of an inactive parent gives false both times, so only the flag changes
  // and no hook runs.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (!Engine::HasCurrent() || wasActive == activeInHierarchy()) return;
  if (active) Engine::Current().Activate(this);
  else Engine::Current().Deactivate(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component* c = component.get();
  c->gameObject = this;
  c->transform = transform;
  c->type_ = type;
  if (c->name.empty()) c->name = name;
  components_.push_back(std::move(component));
  // Registered last, so the engine meets a component whose owner, transform, type and name are
  // already set.
  if (Engine::HasCurrent()) Engine::Current().RegisterComponent(c);
  return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return nullptr;
  std::unique_ptr<Component> c = type->create();
  return c ? Attach(std::move(c), type) : nullptr;  // a Transform cannot be added twice
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  // A component being destroyed is still in the list but no longer found; among several of one
  // type the earliest added wins.
  for (const auto& c : components_)
    if (!c->destroying_ && c->TypeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view operation) {
  // Handles, not pointers: a called operation may destroy components of this object. Objects
  // rarely carry more than a few components, so the list lives on the stack (messages are
  // sent every physics step while the horn is held, and steady play allocates nothing).
  constexpr size_t kInline = 16;
  std::array<Ref<Component>, kInline> inlineTargets;
  std::vector<Ref<Component>> moreTargets;
  size_t count = 0;
  for (const auto& c : components_) {
    if (count < kInline) inlineTargets[count] = c.get();
    else moreTargets.emplace_back(c.get());
    ++count;
  }
  // Works from the handles alone, so components added by an operation do not get this message.
  // With 18 components, indexes 16 and 17 are read from moreTargets[0] and [1].
  for (size_t i = 0; i < count; ++i) {
    Component* c = (i < kInline ? inlineTargets[i] : moreTargets[i - kInline]).Get();
    if (!c || !c->Type()) continue;
    const OperationInfo* op = c->Type()->FindOperation(operation);
    // An operation that takes parameters is passed over silently.
    if (op && op->params.empty()) op->invoke(c, {});
  }
}

GameObject* GameObject::Create(std::string n) { return Engine::Current().CreateObject(std::move(n)); }

GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  for (GameObject* root : Engine::Current().RootObjects()) {
    if (slash != std::string_view::npos) {
      if (root->name != nameOrPath.substr(0, slash)) continue;
      // For "A/B/C" the root must be named A and its transform is asked for "B/C". A miss or an
      // inactive match moves on to the next root, which may have the same name.
      Transform* t = root->transform->Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject->activeInHierarchy()) return t->gameObject;
      continue;
    }
    std::vector<Transform*> stack{root->transform};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // An inactive object ends the search of its whole subtree, as nothing below it can be
      // active.
      if (!t->gameObject->activeInHierarchy()) continue;
      if (t->gameObject->name == nameOrPath) return t->gameObject;
      // Pushed in reverse so that the first child is popped first, which gives parents before
      // children and siblings in order.
      for (int i = t->ChildCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  auto all = FindGameObjectsWithTag(t);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  // Entries of destroyed objects stay null until the engine compacts its list.
  for (const auto& go : Engine::Current().Objects())
    if (go && go->tag == t && go->activeInHierarchy()) out.push_back(go.get());
  return out;
}

// The list may hold null entries, which callers have to skip.
const std::vector<Component*>& LiveComponents() { return Engine::Current().LiveComponents(); }

void Object::Destroy(Object* obj, float delay) {
  if (obj && Engine::HasCurrent()) Engine::Current().DestroyLater(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj && Engine::HasCurrent()) Engine::Current().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  GameObject* go = reflect::ObjectOf(obj);
  // Whichever object or component of a hierarchy is passed, its root is what gets marked.
  if (go && Engine::HasCurrent()) Engine::Current().MarkPersistent(go->transform->Root()->gameObject);
}
