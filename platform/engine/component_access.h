#pragma once
// ComponentAccess: the runtime's door to the lifecycle and registry state that Component and
// GameObject keep private. The engine drives the hooks (which of Awake, OnEnable, Start and
// OnDisable have run, which per-frame hooks a type leaves empty) and owns the registries
// (each object's and component's slot, each object's scene and component list); this is the
// one place that state is reached from outside the two classes, so a port of the platform
// sees exactly what its engine must keep.
//
// Game code must not use it: writing these flags behind the engine's back breaks the
// lifecycle's order and the registries' invariants. tools/check-layers refuses an include of
// this header from any game folder.

#include <cstddef>
#include <memory>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class ComponentAccess {
 public:
  // The bits of EmptyHooks: the type was found not to override Update, FixedUpdate, LateUpdate.
  static constexpr unsigned char kEmptyUpdate = Component::kEmptyUpdate;
  static constexpr unsigned char kEmptyFixedUpdate = Component::kEmptyFixedUpdate;
  static constexpr unsigned char kEmptyLateUpdate = Component::kEmptyLateUpdate;

  static bool& Enabled(Component* c) { return c->enabled_; }
  static bool& Awoken(Component* c) { return c->awoken_; }
  static bool& Started(Component* c) { return c->started_; }
  static bool& StartQueued(Component* c) { return c->startQueued_; }
  static bool& EnabledCalled(Component* c) { return c->enabledCalled_; }
  static bool& Destroying(Component* c) { return c->destroying_; }
  static unsigned char& EmptyHooks(Component* c) { return c->emptyHooks_; }
  static int& RegistryIndex(Component* c) { return c->registryIndex_; }
  static int RegistryIndex(const Component* c) { return c->registryIndex_; }

  static bool& Destroying(GameObject* go) { return go->destroying_; }
  static int& Scene(GameObject* go) { return go->scene_; }
  static size_t& RegistryIndex(GameObject* go) { return go->registryIndex_; }
  static std::vector<std::unique_ptr<Component>>& Components(GameObject* go) { return go->components_; }
};
