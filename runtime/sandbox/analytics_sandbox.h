#pragma once
// AnalyticsSandbox: Firebase Analytics, headless. Every event is kept in memory and
// appended as one JSON line to <dataDir>/analytics.jsonl.

#include <fstream>
#include <string>
#include <vector>
#include "platform/firebase.h"

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class AnalyticsSandbox : public FirebaseAnalytics {
 public:
  explicit AnalyticsSandbox(const std::string& dataDir);
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void LogEvent(const std::string& name) override { LogEvent(name, {}); }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  int Count(const std::string& name, size_t from = 0) const;
  bool CollectionEnabled() const { return collectionEnabled_; }
  const std::string& FilePath() const { return path_; }

 private:
  std::string path_;
  std::ofstream file_;
  bool collectionEnabled_ = false;
  std::vector<AnalyticsEvent> events_;
};
