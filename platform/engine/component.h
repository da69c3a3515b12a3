#pragma once
// Component: behaviour attached to a GameObject. Game code derives from it and overrides the
// lifecycle hooks it needs:
//   Awake        once, when the object is first active (at creation if it is active)
//   OnEnable     each time the component is enabled while its object is active in the hierarchy
//   Start        once, before the first Update, on the frame after the component was created
//   Update / FixedUpdate / LateUpdate   each frame / each physics step / after Update
//   OnDisable    the reverse of OnEnable; OnDestroy when destroyed
//   OnApplicationPause(paused), OnApplicationQuit
// and the contact hooks, raised by the physics worlds.

#include <string>
#include <string_view>
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

class Transform;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the per-frame hooks note that the type does not override them,
  // so the engine stops calling them.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(Collision& collision) {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnCollisionEnter2D(Collision2D& collision) {}
  virtual void OnCollisionExit2D(Collision2D& collision) {}

  // Timed sequences owned by this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Scheduled calls of a described operation by name, counted in game time. They keep
  // running while the object is inactive and end with the component.
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float delay, float rate);
  void CancelInvoke(const std::string& operation);
  void CancelInvoke();
  bool IsInvoking(const std::string& operation) const;
  bool IsInvoking() const;

  template <class T>
  T* GetComponent() const;

  // The reflected type, or null for an undescribed component.
  const TypeInfo* Type() const { return type_; }
  const std::string& TypeName() const;

 private:
  friend class GameObject;
  friend class ComponentAccess;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  // Per-frame hooks found not overridden.
  static constexpr unsigned char kEmptyUpdate = 1, kEmptyFixedUpdate = 2, kEmptyLateUpdate = 4;
  unsigned char emptyHooks_ = 0;
  const TypeInfo* type_ = nullptr;
  int registryIndex_ = -1;  // slot in the engine's update list
};
