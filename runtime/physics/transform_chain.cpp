#include "runtime/physics/transform_chain.h"

#include "platform/engine/transform.h"

bool TransformChain::Capture(const Transform& first, const Transform* stop) {
  levels_.clear();
  const Transform* t = &first;
  for (; t && t != stop; t = t->Parent()) levels_.push_back({t, t->Handle(), t->PoseVersion(), t->ScaleVersion()});
  stop_ = t;  // stop, or null when it was not found
  return t == stop;
}

unsigned TransformChain::CompareLevels() const {
  unsigned change = 0;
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
    if (t.PoseVersion() != level.poseVersion) change |= kPose;
    if (t.ScaleVersion() != level.scaleVersion) change |= kScale;
  }
  return change;
}
