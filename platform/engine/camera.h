#pragma once
// A camera of the scene. Headless runs draw nothing; the game's settings stay readable.

#include <array>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class Camera : public Component {
 public:
  static constexpr int kLayerCount = 32;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras with a higher depth draw later
  // Per layer, the distance in metres beyond which objects of that layer are not drawn;
  // 0 uses farClipPlane.
  std::array<float, kLayerCount> layerCullDistances{};

  // The list form that scene files and dumps use. Setting a shorter list zeroes the rest;
  // entries past the 32nd are ignored.
  std::vector<float> LayerCullDistances() const;
  void SetLayerCullDistances(const std::vector<float>& distances);

  // The first active and enabled camera tagged "MainCamera", in load order; null if none.
  static Camera* Main();

  static void describe(TypeBuilder<Camera>& t);
};
