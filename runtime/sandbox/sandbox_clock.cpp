#include "runtime/sandbox/sandbox_clock.h"

#include <algorithm>

void SandboxClock::Tick(double realDt) {
  now_ += realDt;
  due_.clear();
  std::erase_if(timers_, [&](Timer& t) {
    if (t.due > now_ + 1e-9) return false;
    due_.push_back(std::move(t));
    return true;
  });
  // Callbacks schedule into timers_, never into due_, so walking due_ here is safe.
  for (auto& t : due_) t.action();
  due_.clear();
}
