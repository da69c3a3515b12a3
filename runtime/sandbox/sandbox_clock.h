#pragma once
// The real-time clock of a service sandbox and the callbacks it has scheduled on it. Callbacks
// scheduled while due ones run wait for a later tick. The due list is reused, so ticking
// allocates nothing once it has grown to the largest batch.

#include <functional>
#include <vector>

class SandboxClock {
 public:
  double Now() const { return now_; }
  void After(double seconds, std::function<void()> action) { timers_.push_back({now_ + seconds, std::move(action)}); }
  // Advances by `realDt` seconds and runs what fell due, in the order it was scheduled.
  void Tick(double realDt);

 private:
  struct Timer {
    double due;
    std::function<void()> action;
  };
  double now_ = 0;
  std::vector<Timer> timers_;
  std::vector<Timer> due_;
};
