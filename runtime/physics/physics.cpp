/*
 * Passes the static physics calls of game code on to the physics world of the current engine.
 * Without an engine, setters do nothing, getters return fixed defaults and ray casts find nothing.
 * Layer numbers are checked here, because LayerMatrix indexes its rows with them unchecked.
 */
#include "platform/engine/physics.h"

#include <string>
#include "platform/engine/debug.h"
#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"

namespace {
bool ValidPair(int a, int b) {
  if (LayerMatrix::Valid(a) && LayerMatrix::Valid(b)) return true;
  Debug::LogError("Physics: layers must be 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
  return false;
}
}  // namespace

Vector3 Physics::Gravity() { return Engine::HasCurrent() ? Engine::Current().Physics().Gravity() : Vector3(0, -9.81f, 0); }
void Physics::SetGravity(Vector3 gravity) {
  if (Engine::HasCurrent()) Engine::Current().Physics().SetGravity(gravity);
}

// Reads true without an engine, whereas AutoSyncTransforms reads false.
bool Physics::QueriesHitTriggers() { return !Engine::HasCurrent() || Engine::Current().Physics().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) {
  if (Engine::HasCurrent()) Engine::Current().Physics().SetQueriesHitTriggers(hit);
}

bool Physics::AutoSyncTransforms() { return Engine::HasCurrent() && Engine::Current().Physics().AutoSyncTransforms(); }
void Physics::SetAutoSyncTransforms(bool sync) {
  if (Engine::HasCurrent()) Engine::Current().Physics().SetAutoSyncTransforms(sync);
}
void Physics::SyncTransforms() {
  if (Engine::HasCurrent()) Engine::Current().Physics().SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The matrix stores which layers collide, hence the negation: ignoring 3 and 5 clears bit 5 of
  // row 3 and bit 3 of row 5.
  if (Engine::HasCurrent() && ValidPair(layerA, layerB)) Engine::Current().Physics().Layers().Set(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // An invalid pair is logged and reads as not ignored.
  if (!Engine::HasCurrent() || !ValidPair(layerA, layerB)) return false;
  return !Engine::Current().Physics().Layers().Collide(layerA, layerB);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  if (!Engine::HasCurrent()) return {};
  // The direction need not have unit length, as the world normalizes it; a zero direction gives an
  // empty list. Hits come back nearest first.
  return Engine::Current().Physics().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  if (!Engine::HasCurrent()) return false;
  // The world writes hit only when it finds something, so after a miss it keeps the caller's
  // values.
  return Engine::Current().Physics().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
