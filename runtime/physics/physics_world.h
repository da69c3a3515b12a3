#pragma once
// The 3D physics world stepped at the fixed rate. Bodies arrive with the vehicle work; for
// now the world only counts its steps.

#include <cstdint>

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void Step(float dt) { ++steps_; }
  uint64_t Steps() const { return steps_; }

 private:
  uint64_t steps_ = 0;
};
