/*
 * Both searches scan LiveComponents() in order, skip null slots and, unless includeInactive is
 * set, components whose object is inactive in the hierarchy, then keep what CachedCast accepts as
 * T.
 */
#pragma once
// Scene-wide searches over live components.

#include <vector>
#include "platform/engine/cached_cast.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

// Every live component in load order, the surviving scene's included.
const std::vector<Component*>& LiveComponents();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  // The first match wins; a disabled component on an active object still counts.
  for (Component* c : LiveComponents())
    if (c && (includeInactive || c->gameObject->activeInHierarchy()))
      if (auto* t = CachedCast<T>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : LiveComponents())
    if (c && (includeInactive || c->gameObject->activeInHierarchy()))
      if (auto* t = CachedCast<T>(c)) out.push_back(t);
  return out;
}
