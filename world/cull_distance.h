#pragma once
// CullDistance: the highway camera's per-layer draw distances, set once when it first
// becomes active. Layers 16 to 22 hold the roadside scenery by size; every other layer
// keeps the camera's far clip (a distance of 0).

#include <array>
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class CullDistance : public Component {
 public:
  void Start() override { SetCullDistanceLayerMask(); }
  void SetCullDistanceLayerMask();
  // The distances this component sets, indexed by layer.
  static std::array<float, Camera::kLayerCount> Distances();
  static void describe(TypeBuilder<CullDistance>& t);
};
