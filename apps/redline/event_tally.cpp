/*
 * Counts each event by name, then passes it on unchanged to the service that was installed before,
 * if there was one.
 */
#include "apps/redline/event_tally.h"

#include "platform/services.h"

EventTally::EventTally() : next_(Services::GetAnalytics()) { Services::SetAnalytics(this); }

// Puts the earlier service back only while this tally is still the installed one, so a service set
// later stays in place.
EventTally::~EventTally() {
  if (Services::GetAnalytics() == this) Services::SetAnalytics(next_);
}

void EventTally::SetAnalyticsCollectionEnabled(bool enabled) {
  if (next_) next_->SetAnalyticsCollectionEnabled(enabled);
}

void EventTally::LogEvent(const std::string& name) {
  ++counts_[name];
  if (next_) next_->LogEvent(name);
}

void EventTally::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  ++counts_[name];
  if (next_) next_->LogEvent(name, parameters);
}

std::string EventTally::Line() const {
  std::string line;
  for (const auto& [name, n] : counts_) line += (line.empty() ? "" : ", ") + name + " " + std::to_string(n);
  return line.empty() ? "none" : line;
}
