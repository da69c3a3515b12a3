#pragma once
// RemoteConfigSandbox: Firebase Remote Config, headless. The server is RemoteKnobs: a fetch
// takes a copy of the server's values and of the fetch outcome when it is asked for, and
// completes `latency` real seconds later on the service ticker, so chains in flight at once
// each end with what their own request found. Without a network on the device the fetch
// faults and reports Failure, as the real service does. Setting the defaults and
// activating complete on the next tick.
//
// Reads come from the activated values, then the defaults; a key in neither reads as
// false, 0 or empty. A key the knobs mark as throwing throws on every read.

#include <functional>
#include <map>
#include <string>
#include <vector>
#include "platform/firebase.h"
#include "runtime/sandbox/remote_knobs.h"

class RemoteConfigSandbox : public FirebaseRemoteConfig {
 public:
  explicit RemoteConfigSandbox(const RemoteKnobs& knobs) : knobs_(knobs) {}

  void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> onDone) override;
  void FetchAsync(TimeSpan cacheExpiration, std::function<void(TaskOutcome)> onDone) override;
  RemoteConfigInfo Info() const override { return info_; }
  void ActivateAsync(std::function<void()> onDone) override;
  bool GetBoolean(const std::string& key) override;
  int64_t GetLong(const std::string& key) override;
  std::string GetString(const std::string& key) override;

  void Tick(double realDt);
  int Fetches() const { return fetches_; }
  int Activations() const { return activations_; }
  size_t InFlight() const { return pending_.size(); }

 private:
  struct Pending {
    double due;  // on clock_
    std::function<void()> complete;
  };
  void Schedule(double delay, std::function<void()> complete);
  // The text of `key`, or null when neither activated nor a default; throws for a key the
  // knobs mark as throwing.
  const std::string* Find(const std::string& key) const;

  const RemoteKnobs& knobs_;
  double clock_ = 0;  // real seconds of ticks
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // the batch one tick completes; kept for its capacity
  std::map<std::string, std::string> defaults_, fetched_, active_;
  RemoteConfigInfo info_;
  int fetches_ = 0;
  int activations_ = 0;
};
