/*
 * Maintains the parent and child links between transforms and converts positions, rotations and
 * scales between local and world space. Local values are what is stored; world values are worked
 * out by walking up the parents. Both ends of a link must change together, so that a child's
 * parent_ and the parent's children_ agree.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include "platform/engine/game_object.h"

Transform::~Transform() {
  // The owner tears its hierarchy down before its components, so only links remain.
  Detach();
  for (Transform* child : children_) child->parent_ = nullptr;
}

// The Composed functions dereference parent_ unchecked, so they need a parent.
Vector3 Transform::ComposedPosition() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetComposedPosition(Vector3 world) { SetLocalPosition(parent_->InverseTransformPoint(world)); }

Quaternion Transform::ComposedRotation() const { return parent_->Rotation() * localRotation_; }

void Transform::SetComposedRotation(Quaternion world) { SetLocalRotation(parent_->Rotation().Inverse() * world); }

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent the
// result is approximate.
Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // The order is scale, rotate, move. For a root at (1, 0, 0) with scale 2 and no rotation, (3, 0,
  // 0) becomes (7, 0, 0).
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (p - localPosition_);
  // An axis with zero scale has no inverse; its coordinate becomes 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
  Vector3 dir = worldTarget - Position();
  if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir));
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::DetachChildren() {
  for (Transform* child : children_) child->parent_ = nullptr;
  children_.clear();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Refusing itself and its descendants keeps the hierarchy free of cycles, which would make the
  // upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose is read before the link changes. Scale is not carried over, and without
  // keepWorld the local values stand, so the object may move.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
  }
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Goes down one name per step, taking the first child that matches; an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}
