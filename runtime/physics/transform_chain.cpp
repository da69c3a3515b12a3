#include "runtime/physics/transform_chain.h"

bool TransformChain::Capture(const Transform& first, const Transform* stop) {
  levels_.clear();  // keeps its capacity
  const Transform* t = &first;
  for (; t && t != stop; t = t->Parent()) levels_.push_back({t, t->Handle(), t->PoseVersion(), t->ScaleVersion()});
  stop_ = t;  // stop, or null when it was not found
  return t == stop;
}
