#include "runtime/physics/transform_chain.h"

#include <cstdint>
#include <cstring>
#include "platform/engine/transform.h"

namespace {
template <class T>
bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// A NaN's exponent bits are all set and its mantissa is not zero.
bool IsNaN(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return (bits & 0x7fffffffu) > 0x7f800000u;
}
bool AnyNaN(Vector3 v) { return IsNaN(v.x) | IsNaN(v.y) | IsNaN(v.z); }
bool AnyNaN(Quaternion q) { return IsNaN(q.x) | IsNaN(q.y) | IsNaN(q.z) | IsNaN(q.w); }
}  // namespace

bool TransformChain::Capture(const Transform& first, const Transform* stop) {
  levels_.clear();
  hasNaN_ = false;
  const Transform* t = &first;
  for (; t && t != stop; t = t->Parent()) {
    levels_.push_back({t, t->Handle(), t->localPosition, t->localRotation, t->localScale});
    hasNaN_ = hasNaN_ | AnyNaN(t->localPosition) | AnyNaN(t->localRotation) | AnyNaN(t->localScale);
  }
  stop_ = t;  // stop, or null when it was not found
  return t == stop;
}

unsigned TransformChain::CompareLevels() const {
  unsigned change = hasNaN_ ? kPose | kScale : 0;
  const size_t n = levels_.size();
  for (size_t i = 0; i < n; ++i) {
    const Level& level = levels_[i];
    const Transform& t = *level.transform;  // alive: the first, or the matched parent below
    const Transform* parent = t.Parent();
    if (i + 1 < n) {
      if (parent != levels_[i + 1].transform || parent->Handle() != levels_[i + 1].handle) return kParents;
    } else if (parent != stop_) {
      return kParents;
    }
    if (!SameBits(t.localPosition, level.position) || !SameBits(t.localRotation, level.rotation)) change |= kPose;
    if (!SameBits(t.localScale, level.scale)) change |= kScale;
  }
  return change;
}
