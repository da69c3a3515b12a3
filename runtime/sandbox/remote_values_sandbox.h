#pragma once
// RemoteValuesSandbox: the remote values the update check reads, served from memory until
// the remote configuration service stands for them. A fetch completes after `latency` real
// seconds; values set with Set are what the server publishes. Install puts a fresh one in
// the service locator with the defaults: "Version_Check" true and "Latest_version" "1.0".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/remote_values.h"

class RemoteValuesSandbox : public RemoteValues {
 public:
  static void Install();
  static void Uninstall();
  static RemoteValuesSandbox* Current();

  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
  void ActivateAsync() override {}
  bool GetBoolean(const std::string& name) override;
  std::string GetString(const std::string& name) override;
  void Tick(double realDt);

  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  double latency = 0.3;
  int Fetches() const { return fetches_; }

 private:
  std::map<std::string, std::string> values_;
  std::vector<std::pair<double, std::function<void()>>> pending_;
  double now_ = 0;
  int fetches_ = 0;
};
