#pragma once
// FirebaseAppSandbox: the Firebase app core, headless. The dependency check answers with the
// status the knobs held when it was asked for, on the next service tick, and really on a
// worker thread: the tick hands the callback to the app's thread and waits for it, so the
// callback's writes are ordered before the frame goes on and runs stay deterministic.

#include <functional>
#include <vector>
#include "platform/firebase.h"
#include "runtime/sandbox/callback_thread.h"
#include "runtime/sandbox/remote_knobs.h"

class FirebaseAppSandbox : public FirebaseApp {
 public:
  explicit FirebaseAppSandbox(const RemoteKnobs& knobs) : knobs_(knobs) {}
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
  FirebaseAppHandle* DefaultInstance() override { return &app_; }

  void Tick();
  int Checks() const { return checks_; }

 private:
  struct Pending {
    DependencyStatus status;
    std::function<void(DependencyStatus)> onDone;
  };
  const RemoteKnobs& knobs_;
  FirebaseAppHandle app_;
  std::vector<Pending> pending_, running_;
  int checks_ = 0;
  CallbackThread callbacks_;  // last: its thread stops before the rest goes
};
