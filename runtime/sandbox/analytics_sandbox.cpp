#include "runtime/sandbox/analytics_sandbox.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include "platform/engine/debug.h"

AnalyticsSandbox::AnalyticsSandbox(const std::string& dataDir) {
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  path_ = (std::filesystem::path(dataDir) / "analytics.jsonl").string();
  file_.open(path_, std::ios::app);
  if (!file_) Debug::LogWarning("analytics: cannot append to " + path_ + "; events are kept in memory only");
}

void AnalyticsSandbox::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  events_.push_back({name, parameters});
  if (!file_) return;
  nlohmann::ordered_json line;
  line["name"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  line["params"] = params;
  // One flushed line per event: a killed process keeps every event logged before it.
  file_ << line.dump() << '\n' << std::flush;
}

int AnalyticsSandbox::Count(const std::string& name, size_t from) const {
  int n = 0;
  for (size_t i = from; i < events_.size(); ++i) n += events_[i].name == name;
  return n;
}
