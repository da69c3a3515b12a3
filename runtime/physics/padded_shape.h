#pragma once
// A Bullet shape whose bounds reach a little beyond its surface.
//
// Bullet drops the contact state of two compound children as soon as their bounds stop
// overlapping. A body resting on another drifts by rounding between touching and just
// not touching, and with exact bounds it would lose its support (and report a fresh
// contact) every so often. The padding only widens the bounds; contacts are still found
// on the true surface.

#include <btBulletDynamicsCommon.h>

template <class Shape>
class PaddedShape final : public Shape {
 public:
  static constexpr btScalar kPadding = 0.01f;  // metres

  using Shape::Shape;

  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
    Shape::getAabb(t, aabbMin, aabbMax);
    const btVector3 pad(kPadding, kPadding, kPadding);
    aabbMin -= pad;
    aabbMax += pad;
  }
};
