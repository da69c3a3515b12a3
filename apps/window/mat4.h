#pragma once
// Mat4: a 4x4 matrix in OpenGL's column-major order, with the few builders the window's
// renderer needs. World space is the engine's: x right, y up, z forward (left-handed);
// the view matrix turns it into OpenGL's eye space (z towards the viewer).

#include <array>
#include "platform/engine/math.h"

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float At(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  Mat4 operator*(const Mat4& o) const;
  Vector3 TransformPoint(Vector3 p) const;

  // Translation, then rotation, then scale applied to a point: T * R * S.
  static Mat4 Pose(Vector3 position, Quaternion rotation, Vector3 scale);
  // World to eye space for a camera at `position` looking along rotation * forward.
  static Mat4 View(Vector3 position, Quaternion rotation);
  static Mat4 Perspective(float fovYDeg, float aspect, float nearClip, float farClip);
};
