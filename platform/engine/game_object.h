#pragma once
// GameObject: a named node of a scene with a tag, a layer (0..31), an active flag, one
// Transform and an ordered list of components it owns.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

struct TypeInfo;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string tag = "Untagged";
  int layer = 0;
  Transform* const transform;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  int SceneHandle() const { return scene_; }

  template <class T>
  T* AddComponent();
  // Adds a component of a described type by its name; null if the type is unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the described operation `operation` on every component that has one.
  void SendMessage(std::string_view operation);

  // Creates an empty active object at the root of the active scene.
  static GameObject* Create(std::string name);
  // Finds an active object by name, or by a path of names from a root ("Menu/Garage").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class ComponentAccess;
  friend class Component;
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type);
  template <class T>
  static void Collect(const Transform& t, bool includeInactive, std::vector<T*>& out);

  bool activeSelf_ = true;
  bool destroying_ = false;
  int scene_ = 0;
  size_t registryIndex_ = 0;  // slot in the engine's object list
  std::vector<std::unique_ptr<Component>> components_;
};

// Looks up the described type of T (null when T was not registered).
const TypeInfo* TypeOf(const std::type_info& type);

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(), TypeOf(typeid(T))));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::Collect(const Transform& t, bool includeInactive, std::vector<T*>& out) {
  GameObject* go = t.gameObject;
  if (!includeInactive && !go->activeInHierarchy()) return;
  for (const auto& c : go->components_)
    if (!c->destroying_)
      if (auto* hit = dynamic_cast<T*>(c.get())) out.push_back(hit);
  for (int i = 0; i < t.ChildCount(); ++i) Collect(*t.GetChild(i), includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Depth first, this object first; allocates nothing, as it is called every frame.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* hit = dynamic_cast<T*>(c.get())) return hit;
  for (int i = 0; i < transform->ChildCount(); ++i)
    if (T* hit = transform->GetChild(i)->gameObject->template GetComponentInChildren<T>(includeInactive)) return hit;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Collect(*transform, includeInactive, out);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform; t; t = t->Parent())
    if (T* hit = t->gameObject->GetComponent<T>()) return hit;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject ? gameObject->GetComponent<T>() : nullptr;
}
