#pragma once
// AdScreen: the one full-screen ad slot of the device, shared by both sandboxed networks.
// While an ad is up the app is paused (as on Android, where the ad's activity covers the
// game's); the slot counts real time and, when the ad goes away, resumes the app first and
// then runs the ad's closing work.

#include <functional>

class AdScreen {
 public:
  bool Busy() const { return busy_; }
  void Begin(double seconds, std::function<void()> onEnd);
  void Tick(double realDt);
  // Real seconds until the ad on screen goes away (0 when none is up).
  double Remaining() const { return busy_ ? remaining_ : 0.0; }
  // The player closes the ad: it goes away at the next tick, with the outcome it was given.
  void EndNow() {
    if (busy_) remaining_ = 0;
  }

 private:
  bool busy_ = false;
  bool pausedApp_ = false;  // the app was running when the ad came up, so it is ours to resume
  double remaining_ = 0;
  std::function<void()> onEnd_;
};
