#include "platform/engine/debug.h"

#include "platform/engine/time.h"

namespace {
// Long autopilot sessions must not grow the log without bound; the oldest half goes when full.
constexpr size_t kMaxEntries = 200000;
std::vector<LogEntry>& Store() {
  static std::vector<LogEntry> entries;
  return entries;
}

void Write(LogType type, std::string_view message) {
  auto& entries = Store();
  if (entries.size() >= kMaxEntries) entries.erase(entries.begin(), entries.begin() + kMaxEntries / 2);
  entries.push_back({type, std::string(message), Time::frameCount});
  ConsoleLog::written.Invoke(entries.back());
}
}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::DevLog(std::string_view message) { Write(LogType::Dev, message); }

const std::vector<LogEntry>& ConsoleLog::Entries() { return Store(); }
void ConsoleLog::Clear() { Store().clear(); }
