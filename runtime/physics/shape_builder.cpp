// Emitting the padded shapes' tables inlines Bullet's own btBoxShape::getPlane, which GCC
// flags falsely (before any include: the flagged lines are in Bullet's headers).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "runtime/physics/shape_builder.h"

#include <algorithm>
#include <cmath>
#include "platform/engine/box_collider.h"
#include "platform/engine/capsule_collider.h"
#include "platform/engine/sphere_collider.h"
#include "platform/engine/transform.h"
#include "runtime/physics/bullet_convert.h"
#include "runtime/physics/padded_shape.h"

namespace {
// Bullet needs some thickness; anything thinner is treated as a tenth of a millimetre.
constexpr float kMinExtent = 1e-4f;
// Bullet's default margin, kept inside the shape so the outer surface stays exact.
constexpr float kBoxMargin = 0.04f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

ShapeBuilder::Type ShapeBuilder::TypeOf(const Collider& collider) {
  if (dynamic_cast<const BoxCollider*>(&collider)) return Type::Box;
  if (dynamic_cast<const SphereCollider*>(&collider)) return Type::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&collider)) return Type::Capsule;
  return Type::Other;
}

ShapeBuilder::Signature ShapeBuilder::Describe(const Collider& collider, Type type, const Transform& owner) {
  const Transform& self = *collider.transform;
  Vector3 scale = Abs(self.LossyScale());
  Vector3 center;
  Signature s;
  switch (type) {
    case Type::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      center = box.Center();
      Vector3 half = Abs(Vector3::Scale(box.Size(), scale)) * 0.5f;
      s.dims = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
      s.kind = 0;
      break;
    }
    case Type::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      center = sphere.Center();
      float r = std::fabs(sphere.Radius()) * std::max({scale.x, scale.y, scale.z});
      s.dims = {std::max(r, kMinExtent), 0, 0};
      s.kind = 1;
      break;
    }
    case Type::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      center = capsule.Center();
      int axis = std::clamp(capsule.Direction(), 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, Axis(scale, i));
      float r = std::max(std::fabs(capsule.Radius()) * across, kMinExtent);
      float length = std::max(std::fabs(capsule.Height()) * Axis(scale, axis), 2 * r);
      s.dims = {r, length * 0.5f - r, 0};
      s.kind = 2 + axis;
      break;
    }
    case Type::Other: break;
  }
  // Composed from local values only, so a body turning in the world keeps the very same
  // signature and is not rebuilt.
  Vector3 p = center;
  Quaternion rotation = Quaternion::Identity();
  const Transform* t = &self;
  for (; t && t != &owner; t = t->Parent()) {
    p = t->LocalRotation() * Vector3::Scale(t->LocalScale(), p) + t->LocalPosition();
    rotation = t->LocalRotation() * rotation;
  }
  if (t) {
    s.position = Vector3::Scale(owner.LossyScale(), p);
    s.rotation = rotation.Normalized();
  } else {  // not below the owner: place it by the world poses
    Quaternion ownerInverse = owner.Rotation().Inverse();
    Vector3 worldCenter = self.Position() + self.Rotation() * Vector3::Scale(self.LossyScale(), center);
    s.position = ownerInverse * (worldCenter - owner.Position());
    s.rotation = (ownerInverse * self.Rotation()).Normalized();
  }
  return s;
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Build(const Signature& s) {
  switch (s.kind) {
    case 0: {
      auto box = std::make_unique<PaddedShape<btBoxShape>>(ToBt(s.dims));
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({s.dims.x, s.dims.y, s.dims.z})));
      return box;
    }
    case 1: return std::make_unique<PaddedShape<btSphereShape>>(s.dims.x);
    case 2: return std::make_unique<PaddedShape<btCapsuleShapeX>>(s.dims.x, 2 * s.dims.y);
    case 3: return std::make_unique<PaddedShape<btCapsuleShape>>(s.dims.x, 2 * s.dims.y);
    default: return std::make_unique<PaddedShape<btCapsuleShapeZ>>(s.dims.x, 2 * s.dims.y);
  }
}
