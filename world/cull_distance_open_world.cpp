/*
 * Turns the device's memory size into a tier, then uses that one number to pick light shadows, far
 * clip and layer distances. Shadows are set first, so they apply even where the object has no
 * camera.
 */
#include "world/cull_distance_open_world.h"

#include "platform/engine/device.h"
#include "platform/engine/light.h"

int CullDistanceOpenWorld::Tier(int memoryMB) {
  // Upper bounds are inclusive: 4096 gives tier 1, 4097 gives tier 2.
  if (memoryMB <= 3072) return 0;
  if (memoryMB <= 4096) return 1;
  if (memoryMB <= 6144) return 2;
  return 3;
}

std::array<float, Camera::kLayerCount> CullDistanceOpenWorld::Distances(int tier) {
  // Layers 12, 16, 19 and 22 per tier.
  static constexpr float table[4][4] = {{150, 50, 100, 150}, {150, 70, 180, 120}, {200, 100, 200, 150}, {250, 120, 220, 170}};
  // Out-of-range tiers are clamped: -1 reads row 0 and 7 reads row 3.
  const float* row = table[tier < 0 ? 0 : tier > 3 ? 3 : tier];
  std::array<float, Camera::kLayerCount> d{};
  d[12] = row[0];
  d[16] = row[1];
  d[19] = row[2];
  d[22] = row[3];
  return d;
}

void CullDistanceOpenWorld::SetCullDistanceLayerMask() {
  const int tier = Tier(Device::systemMemorySize);
  const LightShadows shadows = tier < 2 ? LightShadows::None : LightShadows::Soft;
  for (const Ref<GameObject>& holder : Direc)
    if (holder)
      if (auto* light = holder->GetComponent<Light>()) light->shadows = shadows;
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  // A Cam_Far list too short for the tier leaves the far clip unchanged.
  if (static_cast<size_t>(tier) < Cam_Far.size()) camera->farClipPlane = Cam_Far[static_cast<size_t>(tier)];
  camera->layerCullDistances = Distances(tier);
}

void CullDistanceOpenWorld::describe(TypeBuilder<CullDistanceOpenWorld>& t) {
  t.field("Cam_Far", &CullDistanceOpenWorld::Cam_Far)
      .field("Direc", &CullDistanceOpenWorld::Direc)
      .op("SetCullDistanceLayerMask", &CullDistanceOpenWorld::SetCullDistanceLayerMask);
}
