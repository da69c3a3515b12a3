#pragma once
// The real-time clock of a service sandbox and the callbacks it has scheduled on it. Callbacks
// scheduled while due ones run wait for a later tick. The due list is reused and a callback
// is kept in place (InplaceAction), so scheduling and ticking allocate nothing once the lists
// have grown to the largest batch.

#include <utility>
#include <vector>
#include "runtime/sandbox/inplace_action.h"

class SandboxClock {
 public:
  double Now() const { return now_; }
  template <class F>
  void After(double seconds, F&& action) {
    timers_.push_back({now_ + seconds, InplaceAction(std::forward<F>(action))});
  }
  // Advances by `realDt` seconds and runs what fell due, in the order it was scheduled.
  void Tick(double realDt);

 private:
  struct Timer {
    double due;
    InplaceAction action;
  };
  double now_ = 0;
  std::vector<Timer> timers_;
  std::vector<Timer> due_;
};
