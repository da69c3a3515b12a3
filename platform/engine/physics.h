#pragma once
// Settings and queries of the current engine's 3D physics world: gravity, which layers
// collide (a symmetric 32 × 32 matrix, all colliding by default) and ray casts.
// Layers are the objects' layers, 0..31; a layer mask has bit n set for layer n. Contacts
// go by the layer of the body's object (a static collider's own object); ray casts go by
// each collider's own object.

#include <limits>
#include <vector>
#include "platform/engine/math.h"
#include "platform/engine/raycast_hit.h"

// Whether a query reports triggers.
enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::QueriesHitTriggers says
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // m/s², (0, -9.81, 0) by default.
  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  // True by default.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Whether every query first brings the world in line with the transforms and colliders
  // changed in code since the last step. Off by default: queries then see the world as the
  // last step or SyncTransforms left it (a query made after colliders or bodies were added
  // or removed still syncs first). Moves through Rigidbody.MovePosition land at the step
  // either way.
  static bool AutoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
  // Brings the world in line with the transforms and colliders now.
  static void SyncTransforms();

  // Layers outside 0..31 are refused with an error in the log.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // The nearest collider hit along the ray within maxDistance whose object's layer is in
  // layerMask. A ray that starts inside a collider does not report that collider.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};
