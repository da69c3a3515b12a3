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

class Transform;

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
  unsigned Compare() const {
    // An empty chain (a collider on the object that places its body) never changes.
    return levels_.empty() ? 0 : CompareLevels();
  }

 private:
  struct Level {
    const Transform* transform;
    HandleId handle;
    uint64_t poseVersion;
    uint64_t scaleVersion;
  };
  unsigned CompareLevels() const;

  std::vector<Level> levels_;  // the first transform, then its parent, up to stop_
  const Transform* stop_ = nullptr;  // the parent of the last level
};
