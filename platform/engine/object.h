#pragma once
// Base of everything that lives in a scene, and the generation-checked handles that refer
// to it. A handle is (slot index, generation); destroying an object bumps its slot's
// generation, so every handle to it reads as null from then on instead of dangling.

#include <cstdint>
#include <string>

class GameObject;
class Component;

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const HandleId&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::string name;

  HandleId Handle() const { return handle_; }
  int GetInstanceID() const { return static_cast<int>(handle_.index); }

  // Destroyed at the end of the current frame (after `delay` seconds of game time if given).
  static void Destroy(Object* obj, float delay = 0.0f);
  static void DestroyImmediate(Object* obj);
  // Moves a root object (or the root of a child) to the scene that survives loads.
  static void DontDestroyOnLoad(Object* obj);

 private:
  HandleId handle_;
};

// The live object behind a handle, or null when it was destroyed. Main thread only.
Object* ResolveHandle(HandleId id);
