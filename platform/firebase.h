#pragma once
// Firebase Analytics, as the game calls it: named events with typed parameters.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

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
