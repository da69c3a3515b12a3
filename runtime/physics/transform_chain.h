#pragma once
// The local values of a transform and of each of its parents up to the root, as they were
// when captured. Comparing them with the live values tells, without composing a world
// pose, whether anything a pose or a shape is derived from may have changed: the world
// pose and the lossy scale are functions of exactly these values.
//
// Values compare as floats (a NaN always reads as changed, as a recomputed pose would),
// parents by address and handle, so an object that took a freed one's place is noticed.
// The first transform must be alive whenever the chain is compared; its live parents are
// followed only where they still match, so no freed transform is ever read.

#include <cstddef>
#include <vector>
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class Transform;

class TransformChain {
 public:
  enum class Change { None, Values, Parents };

  // Keeps its storage: capturing again allocates only for a deeper chain.
  void Capture(const Transform& first);
  // Levels below `fullLevels` (0 is the first transform) compare position, rotation and
  // scale; the levels above compare only their scale.
  Change Compare(size_t fullLevels) const;
  Change CompareAll() const { return Compare(levels_.size()); }
  // The level of `t` in the chain, or -1 when it is not the first transform or a parent.
  int LevelOf(const Transform* t) const;

 private:
  struct Level {
    const Transform* transform;
    HandleId handle;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  std::vector<Level> levels_;  // the first transform, then its parent, up to the root
};
