/*
 * Fills an array of distances by layer and hands it to the camera on the same object, if there is
 * one.
 */
#include "world/cull_distance.h"

#include "platform/engine/game_object.h"

std::array<float, Camera::kLayerCount> CullDistance::Distances() {
  // The braces zero the array, so layers not assigned below hold 0.
  std::array<float, Camera::kLayerCount> d{};
  d[16] = 100;
  d[17] = 150;
  d[18] = 200;
  d[19] = 200;
  d[20] = 300;
  d[21] = 500;
  d[22] = 200;
  return d;
}

void CullDistance::SetCullDistanceLayerMask() {
  if (auto* camera = GetComponent<Camera>()) camera->layerCullDistances = Distances();
}

void CullDistance::describe(TypeBuilder<CullDistance>& t) {
  t.op("SetCullDistanceLayerMask", &CullDistance::SetCullDistanceLayerMask);
}
