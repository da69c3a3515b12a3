/*
 * Multiplies matrices that act on column vectors, so in a * b the factor b applies first. Pose
 * carries model points into the world, View carries those into eye space and Perspective projects
 * them: the chain reads Perspective * View * Pose.
 */
#include "apps/window/mat4.h"

#include <cmath>

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
      r.At(row, col) = s;
    }
  return r;
}

// Takes w as 1 and skips the bottom row, so there is no perspective divide.
Vector3 Mat4::TransformPoint(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3), At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Mat4 Mat4::Pose(Vector3 position, Quaternion rotation, Vector3 scale) {
  Mat4 r;
  const Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0}, rotation * Vector3{0, 0, scale.z}};
  for (int col = 0; col < 3; ++col) {
    r.At(0, col) = axes[col].x;
    r.At(1, col) = axes[col].y;
    r.At(2, col) = axes[col].z;
  }
  r.At(0, 3) = position.x;
  r.At(1, 3) = position.y;
  r.At(2, 3) = position.z;
  return r;
}

Mat4 Mat4::View(Vector3 position, Quaternion rotation) {
  Mat4 r;
  // Row k is the camera's k-th axis in world space (the inverse rotation); the third row
  // is negated so that the camera's forward becomes OpenGL's -z.
  const Vector3 axes[3] = {rotation * Vector3{1, 0, 0}, rotation * Vector3{0, 1, 0}, rotation * Vector3{0, 0, 1}};
  for (int row = 0; row < 3; ++row) {
    float sign = row == 2 ? -1.0f : 1.0f;
    r.At(row, 0) = sign * axes[row].x;
    r.At(row, 1) = sign * axes[row].y;
    r.At(row, 2) = sign * axes[row].z;
    // Moves the camera to the origin: unrotated at z 5, it sends a point at z 8 to -8 + 5 = -3.
    r.At(row, 3) = -sign * (axes[row].x * position.x + axes[row].y * position.y + axes[row].z * position.z);
  }
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearClip, float farClip) {
  // Dividing by 360 halves the angle and turns it into radians: 90 degrees gives f = 1.
  float f = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
  Mat4 r;
  r.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farClip + nearClip) / (nearClip - farClip), -1, 0, 0, 2 * farClip * nearClip / (nearClip - farClip), 0};
  return r;
}
