/*
 * Describes a turn as a straight lead, a circular arc and a straight exit, and finds the position
 * and heading at a distance travelled along it. Headings must be unit vectors on the ground plane
 * for distances to come out right; a positive sweep turns right.
 */
#include "platform/turn_path.h"

#include <cmath>

namespace {
// z×x of the ground-plane parts: negative when `b` points to the right of `a`.
float Cross2(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }
Vector3 RightOf(Vector3 heading) { return {heading.z, 0.0f, -heading.x}; }
// Turns `v` about the vertical by `angle` radians, to the right for a positive angle.
Vector3 Turned(Vector3 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
}  // namespace

bool TurnPath::Corner(Vector3 from, Vector3 in, Vector3 outPoint, Vector3 out, float radius, TurnPath& path) {
  const float cross = Cross2(in, out);
  if (std::fabs(cross) < 1e-4f) return false;
  const float toCorner = Cross2(outPoint - from, out) / cross;
  const float sweep = std::atan2(-cross, Vector3::Dot(in, out));
  // The arc touches both lines radius * tan(sweep / 2) from the corner: a right angle 20 ahead
  // with radius 5 leaves a lead of 15.
  const float lead = toCorner - radius * std::tan(std::fabs(sweep) * 0.5f);
  // Negated so that NaN is refused too.
  if (!(lead >= 0.0f)) return false;
  path = {from, in, lead, radius, sweep};
  return true;
}

// Half a turn to the left, with the arc ending two radii to the left of the start.
TurnPath TurnPath::TurnRound(Vector3 from, Vector3 in, float radius) {
  return {from, in, 0.0f, radius, -3.14159265f};
}

float TurnPath::Length() const { return lead + radius * std::fabs(sweep); }

Vector3 TurnPath::PointAt(float distance) const {
  if (distance <= lead) return start + in * distance;
  const Vector3 arcStart = start + in * lead;
  const float arc = radius * std::fabs(sweep);
  const float onArc = std::fmin(distance - lead, arc);
  // A zero radius has no arc to divide by, so the full turn applies at once.
  const float angle = arc > 0 ? sweep * onArc / arc : sweep;
  const Vector3 centre = arcStart + RightOf(in) * (sweep < 0 ? -radius : radius);
  const Vector3 point = centre + Turned(arcStart - centre, angle);
  return point + Turned(in, sweep) * (distance - lead - onArc);
}

Vector3 TurnPath::HeadingAt(float distance) const {
  if (distance <= lead) return in;
  const float arc = radius * std::fabs(sweep);
  if (!(arc > 0) || distance - lead >= arc) return Turned(in, sweep);
  return Turned(in, sweep * (distance - lead) / arc);
}
