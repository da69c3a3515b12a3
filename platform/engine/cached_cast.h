#pragma once
// CachedCast<T>(p): dynamic_cast<T*>(p), with the answer remembered per dynamic type of *p.
// A dynamic_cast that fails walks the object's whole class tree comparing type names, and a
// scene-wide search by type makes one per live component: thousands while a scene starts.
// Where a T lies within an object depends only on the object's most-derived type (as its
// vtable says at that moment) and the static type cast from, so one real cast per type
// answers for every object of it. Each thread keeps its own answers; types beyond the slots
// are cast as usual.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

template <class T, class From>
T* CachedCast(From* p) {
  static_assert(std::is_polymorphic_v<From>);
  if (!p) return nullptr;
  struct Slot {
    const std::type_info* type;
    std::ptrdiff_t offset;  // of the T from p; kNotT when an object of `type` is none
  };
  constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
  constexpr size_t kSlots = 64;
  thread_local Slot slots[kSlots] = {};
  const std::type_info* type = &typeid(*p);
  const auto* bytes = reinterpret_cast<const volatile char*>(p);
  for (size_t i = 0, at = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots; i < kSlots; ++i, at = (at + 1) % kSlots) {
    Slot& s = slots[at];
    if (s.type == type)
      return s.offset == kNotT ? nullptr : const_cast<T*>(reinterpret_cast<const volatile T*>(bytes + s.offset));
    if (s.type == nullptr) {
      T* t = dynamic_cast<T*>(p);
      s = {type, t ? reinterpret_cast<const volatile char*>(t) - bytes : kNotT};
      return t;
    }
  }
  return dynamic_cast<T*>(p);
}
