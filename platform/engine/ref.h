#pragma once
// Ref<T>: a weak, generation-checked reference to a scene object or component.
// It never dangles: once its target is destroyed it reads as null.

#include <cstddef>
#include "platform/engine/object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Handle() : HandleId{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // The handle's slot holds exactly the object it was made from while its generation
  // matches, so the static cast is safe.
  T* Get() const { return static_cast<T*>(ResolveHandle(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  HandleId Id() const { return id_; }

 private:
  HandleId id_;
};
