/*
 * Offers the fixed array of per-layer cull distances as a vector, finds the main camera among the
 * live components, and registers the camera's settings by name.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"

std::vector<float> Camera::LayerCullDistances() const {
  return std::vector<float>(layerCullDistances.begin(), layerCullDistances.end());
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
  layerCullDistances.fill(0.0f);
  // Surplus distances are dropped and missing ones stay 0: two values set the first two layers and
  // clear the rest.
  size_t count = std::min(distances.size(), layerCullDistances.size());
  std::copy_n(distances.begin(), count, layerCullDistances.begin());
}

Camera* Camera::Main() {
  // With several matching cameras, the first in LiveComponents order wins.
  for (Component* component : LiveComponents()) {
    auto* camera = dynamic_cast<Camera*>(component);
    if (camera && camera->IsActiveAndEnabled() && camera->gameObject->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .property("layerCullDistances", &Camera::LayerCullDistances, &Camera::SetLayerCullDistances);
}
