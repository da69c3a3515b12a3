#include "runtime/sandbox/firebase_app_sandbox.h"

#include <string>
#include "platform/engine/debug.h"

void FirebaseAppSandbox::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  ++checks_;
  pending_.push_back({knobs_.dependencies, std::move(onDone)});
  callbacks_.Start();  // long before the tick that answers
}

void FirebaseAppSandbox::Tick() {
  if (pending_.empty()) return;
  running_.clear();
  running_.swap(pending_);
  for (Pending& p : running_) {
    if (!p.onDone) continue;
    // An escaping exception would end the process from the worker; it is logged here instead.
    std::string error;
    callbacks_.RunAndWait([&p, &error] {
      try {
        p.onDone(p.status);
      } catch (const std::exception& e) {
        error = e.what();
      }
    });
    if (!error.empty()) Debug::LogError("Firebase dependency check callback: " + error);
  }
  running_.clear();
}
