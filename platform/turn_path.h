#pragma once
// TurnPath: a traffic car's way through a turn in the ground plane: straight on from
// `start` along the unit heading `in` for `lead` m, then round a circular arc of `radius` m
// through `sweep` radians (positive turns right seen from above, negative left), then
// straight on along the heading it ends with.
//
// Invariant: a point moves at unit speed with the distance along the path, and heading and
// point are continuous in it, so a car that drives d m along the path moves at most d m and
// turns on the spot only on an arc of radius 0.

#include "platform/engine/math.h"

struct TurnPath {
  Vector3 start;
  Vector3 in{0, 0, 1};
  float lead = 0.0f;    // m
  float radius = 0.0f;  // m
  float sweep = 0.0f;   // radians

  // The path from `from`, driving along `in`, through the corner where that lane meets the
  // lane through `outPoint` along `out`, rounded off with `radius`. False when the lanes do
  // not meet ahead of `from` on both (parallel, or the corner too close to round off).
  static bool Corner(Vector3 from, Vector3 in, Vector3 outPoint, Vector3 out, float radius, TurnPath& path);
  // Turning round to the left across a centre line `radius` m to the left of `from`.
  static TurnPath TurnRound(Vector3 from, Vector3 in, float radius);

  float Length() const;
  Vector3 PointAt(float distance) const;
  Vector3 HeadingAt(float distance) const;
  Vector3 End() const { return PointAt(Length()); }
};
