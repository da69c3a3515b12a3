#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with the world values
// derived on demand. Every GameObject owns exactly one Transform, its first component,
// which lives and dies with the object.
//
// The local values change only through the setters, each of which counts a new version of
// the pose or of the scale. A reader that noted the versions knows, by comparing them, that
// nothing was written since: that is how the physics world skips the bodies nobody moved.

#include <cstdint>
#include <string_view>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Transform : public Component {
 public:
  ~Transform() override;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 local) {
    localPosition_ = local;
    ++poseVersion_;
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion local) {
    localRotation_ = local;
    ++poseVersion_;
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 local) {
    localScale_ = local;
    ++scaleVersion_;
  }
  // Writes so far to the local position or rotation, and to the local scale. A parent
  // change is not counted here; Parent() tells it.
  uint64_t PoseVersion() const { return poseVersion_; }
  uint64_t ScaleVersion() const { return scaleVersion_; }

  // A root's world values are its local ones; only a child composes them.
  Vector3 Position() const { return parent_ ? ComposedPosition() : localPosition_; }
  void SetPosition(Vector3 world) {
    if (parent_) SetComposedPosition(world);
    else SetLocalPosition(world);
  }
  Quaternion Rotation() const { return parent_ ? ComposedRotation() : localRotation_; }
  void SetRotation(Quaternion world) {
    if (parent_) SetComposedRotation(world);
    else SetLocalRotation(world);
  }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
  void LookAt(Vector3 worldTarget);

  Transform* Parent() const { return parent_; }
  Transform* Root();
  // Keeps the world pose when `keepWorld` is set, as re-parenting in an editor does.
  void SetParent(Transform* parent, bool keepWorld = true);
  // Unparents every child at once, each keeping its local pose.
  void DetachChildren();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by a slash-separated path of names ("HUD/Health").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;

 private:
  Vector3 ComposedPosition() const;
  void SetComposedPosition(Vector3 world);
  Quaternion ComposedRotation() const;
  void SetComposedRotation(Quaternion world);
  void Detach();
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  uint64_t poseVersion_ = 0;
  uint64_t scaleVersion_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
