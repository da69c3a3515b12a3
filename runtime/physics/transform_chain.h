#pragma once
// A transform and each of its parents up to a given ancestor (or the root), with the
// versions of their local values when captured. Comparing them with the live ones tells,
// without composing a world pose, whether anything a pose or a shape is derived from may
// have changed: the world pose and the lossy scale are functions of exactly these values,
// and a version moves on with every write to them. Equal versions mean the very values
// captured, so whatever is derived from them is the same, bit for bit.
//
// Parents compare by address and handle, so an object that took a freed one's place is
// noticed. The first transform must be alive whenever the chain is compared; parents are
// followed only while they still match, so no freed transform is ever read.

#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

class TransformChain {
 public:
  // What Compare found, as bits.
  static constexpr unsigned kParents = 1;  // a parent is another object now
  static constexpr unsigned kPose = 2;     // a local position or rotation was written
  static constexpr unsigned kScale = 4;    // a local scale was written

  // `first` and its parents below `stop`; a null `stop` takes them up to the root. False
  // (and the chain up to the root) when `stop` is not among the parents. Keeps its storage:
  // capturing again allocates only for a longer chain.
  bool Capture(const Transform& first, const Transform* stop = nullptr);
  // Inline: the physics world compares every body's chains before each step.
  unsigned Compare() const {
    unsigned change = 0;
    const size_t n = levels_.size();  // 0 for a collider on the object that places its body
    for (size_t i = 0; i < n; ++i) {
      const Level& level = levels_[i];
      const Transform& t = *level.transform;  // alive: the first, or the matched parent below
      const Transform* parent = t.Parent();
      const Transform* expected = i + 1 < n ? levels_[i + 1].transform : stop_;
      if (parent != expected || (parent && i + 1 < n && parent->Handle() != levels_[i + 1].handle)) return kParents;
      if (t.PoseVersion() != level.poseVersion) change |= kPose;
      if (t.ScaleVersion() != level.scaleVersion) change |= kScale;
    }
    return change;
  }

 private:
  struct Level {
    const Transform* transform;
    HandleId handle;
    uint64_t poseVersion;
    uint64_t scaleVersion;
  };
  std::vector<Level> levels_;  // the first transform, then its parent, up to stop_
  const Transform* stop_ = nullptr;  // the parent of the last level
};
