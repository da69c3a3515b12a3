#pragma once
// The remote-configuration and connection lines of the play summary: how the start-up
// chain ended, how often each fallback set was written, how many dependency checks and
// fetches the services saw, and how often the no-internet panel came up and for how long.

#include <iosfwd>

class ConnectionWatch {
 public:
  // After each frame of `realDt` seconds.
  void AfterFrame(double realDt);
  void Summary(std::ostream& out) const;

 private:
  bool panelUp_ = false;
  int panelShown_ = 0;
  double panelSeconds_ = 0;
};
