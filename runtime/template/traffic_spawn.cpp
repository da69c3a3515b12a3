/*
 * Builds one traffic car from a randomly picked template and prepares it for being moved by code
 * rather than by physics forces, returning its rigid body so that the caller can move it.
 */
#include "runtime/template/traffic_spawn.h"

#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"

namespace {
// Recurses so that grandchildren and deeper parts get the layer too.
void SetLayer(Transform& t, int layer) {
  t.gameObject->layer = layer;
  for (int i = 0; i < t.ChildCount(); ++i) SetLayer(*t.GetChild(i), layer);
}
}  // namespace

Rigidbody* SpawnTrafficCar(const std::vector<std::string>& templates, int index, int layer) {
  const std::string& templateName = templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
  GameObject* go = Instantiate(templateName);
  go->name = templateName + " " + std::to_string(index);
  SetLayer(*go->transform, layer);
  auto* rb = go->GetComponent<Rigidbody>();
  if (!rb) rb = go->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  return rb;
}
