#include "runtime/physics/transform_chain.h"

#include "platform/engine/transform.h"

namespace {
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

void TransformChain::Capture(const Transform& first) {
  levels_.clear();
  for (const Transform* t = &first; t; t = t->Parent())
    levels_.push_back({t, t->Handle(), t->localPosition, t->localRotation, t->localScale});
}

TransformChain::Change TransformChain::Compare(size_t fullLevels) const {
  Change change = Change::None;
  const size_t n = levels_.size();
  for (size_t i = 0; i < n; ++i) {
    const Level& level = levels_[i];
    const Transform& t = *level.transform;  // alive: the first, or the matched parent below
    const Transform* parent = t.Parent();
    if (i + 1 < n) {
      if (parent != levels_[i + 1].transform || parent->Handle() != levels_[i + 1].handle) return Change::Parents;
    } else if (parent) {
      return Change::Parents;
    }
    if (change != Change::None) continue;  // still checking the parents
    if (!Same(t.localScale, level.scale) ||
        (i < fullLevels && (!Same(t.localPosition, level.position) || !Same(t.localRotation, level.rotation))))
      change = Change::Values;
  }
  return change;
}

int TransformChain::LevelOf(const Transform* t) const {
  for (size_t i = 0; i < levels_.size(); ++i)
    if (levels_[i].transform == t) return static_cast<int>(i);
  return -1;
}
