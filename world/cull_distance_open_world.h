#pragma once
// CullDistanceOpenWorld: the open-world camera's far clip, per-layer draw distances and the
// shadows of the scene's lights, by the device's memory tier, set once when it first
// becomes active. Tiers (MB): up to 3072, 3073..4096, 4097..6144, above 6144; the two lower
// tiers draw no shadows.

#include <array>
#include <vector>
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class CullDistanceOpenWorld : public Component {
 public:
  std::vector<float> Cam_Far{300, 400, 500, 700};  // far clip per memory tier, m
  std::vector<Ref<GameObject>> Direc;               // objects carrying the lights

  void Start() override { SetCullDistanceLayerMask(); }
  void SetCullDistanceLayerMask();

  // 0..3 for a memory size in MB.
  static int Tier(int memoryMB);
  // The per-layer distances of a tier, indexed by layer.
  static std::array<float, Camera::kLayerCount> Distances(int tier);
  static void describe(TypeBuilder<CullDistanceOpenWorld>& t);
};
