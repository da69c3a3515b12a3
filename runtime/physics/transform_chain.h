#pragma once
// The local values of a transform and of each of its parents up to a given ancestor (or the
// root), as they were when captured. Comparing them with the live values tells, without
// composing a world pose, whether anything a pose or a shape is derived from may have
// changed: the world pose and the lossy scale are functions of exactly these values.
//
// Values compare by their bits, and a chain that captured a NaN always reads as changed: a
// chain reads as unchanged only when every value compares equal as a float, so whatever is
// derived from it is the same as when it was captured. Parents compare by address and
// handle, so an object that took a freed one's place is noticed. The first transform must
// be alive whenever the chain is compared; parents are followed only while they still
// match, so no freed transform is ever read.

#include <cstddef>
#include <vector>
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class Transform;

class TransformChain {
 public:
  // What Compare found, as bits.
  static constexpr unsigned kParents = 1;  // a parent is another object now
  static constexpr unsigned kPose = 2;     // a local position or rotation changed
  static constexpr unsigned kScale = 4;    // a local scale changed

  // `first` and its parents below `stop`; a null `stop` takes them up to the root. False
  // (and the chain up to the root) when `stop` is not among the parents. Keeps its storage:
  // capturing again allocates only for a longer chain.
  bool Capture(const Transform& first, const Transform* stop = nullptr);
  unsigned Compare() const {
    // An empty chain (a collider on the object that places its body) has only its NaN flag.
    if (levels_.empty()) return hasNaN_ ? kPose | kScale : 0;
    return CompareLevels();
  }

 private:
  struct Level {
    const Transform* transform;
    HandleId handle;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  unsigned CompareLevels() const;

  std::vector<Level> levels_;  // the first transform, then its parent, up to stop_
  const Transform* stop_ = nullptr;  // the parent of the last level
  bool hasNaN_ = false;
};
