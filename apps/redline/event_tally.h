#pragma once
// EventTally: counts the analytics events a session sends, per name, on their way to the
// analytics service it stands in front of. Installed in the service locator for the life
// of one engine; the counts do not grow with the session's length, only with its names.

#include <map>
#include <string>
#include <vector>
#include "platform/firebase.h"

class EventTally : public FirebaseAnalytics {
 public:
  // Takes the place of the installed analytics service, forwarding to it.
  EventTally();
  ~EventTally() override;
  EventTally(const EventTally&) = delete;
  EventTally& operator=(const EventTally&) = delete;

  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::map<std::string, int>& Counts() const { return counts_; }
  // "EnterInTillCrashMode 3, ad_impression 5", in name order; "none" without events.
  std::string Line() const;

 private:
  FirebaseAnalytics* next_;
  std::map<std::string, int> counts_;
};
