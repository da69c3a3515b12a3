#pragma once
// Firebase, as the game calls it: the app core with its dependency check, Analytics (named
// events with typed parameters) and Remote Config (defaults, fetch, activation, values).
//
// Threads: the dependency check completes on a worker thread of the service. Remote Config
// completions arrive on a thread of the service's choosing; game code that changes state
// posts them to the main thread (platform/engine/main_thread.h).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>
#include "platform/engine/date_time.h"
#include "platform/engine/time_span.h"

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;
};

class FirebaseAnalytics {
 public:
  virtual ~FirebaseAnalytics() = default;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// The names are the SDK's own, its misspelt "UnavilableMissing" included: they are logged.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavilableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

inline const char* DependencyStatusName(DependencyStatus s) {
  static const char* const names[] = {"Available",         "UnavailableDisabled",       "UnavailableInvalid",
                                      "UnavilableMissing", "UnavailablePermission",     "UnavailableUpdaterequired",
                                      "UnavailableUpdating", "UnavailableOther"};
  auto i = static_cast<unsigned>(s);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "UnavailableOther";
}

// The default Firebase app, once the dependencies are resolved.
struct FirebaseAppHandle {
  std::string name = "[DEFAULT]";
};

class FirebaseApp {
 public:
  virtual ~FirebaseApp() = default;
  // `onDone` runs once, on a worker thread of the service.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
  virtual FirebaseAppHandle* DefaultInstance() = 0;
};

// How an asynchronous Remote Config call ended.
enum class TaskOutcome { Completed, Canceled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  DateTime fetchTime;  // UTC; MinValue before the first successful fetch
};

class FirebaseRemoteConfig {
 public:
  virtual ~FirebaseRemoteConfig() = default;
  // Throws std::exception when the call fails at once; otherwise `onDone` runs once later.
  virtual void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> onDone) = 0;
  // Asks the server; `onDone` runs once with how the task ended. The last fetch status is
  // updated before it runs.
  virtual void FetchAsync(TimeSpan cacheExpiration, std::function<void(TaskOutcome)> onDone) = 0;
  virtual RemoteConfigInfo Info() const = 0;
  // Makes the last fetched values the ones read; `onDone` runs once.
  virtual void ActivateAsync(std::function<void()> onDone) = 0;
  // Values of the activated configuration. A key neither fetched nor in the defaults reads
  // as false, 0 or empty. Each may throw std::exception.
  virtual bool GetBoolean(const std::string& key) = 0;
  virtual int64_t GetLong(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key) = 0;
};
