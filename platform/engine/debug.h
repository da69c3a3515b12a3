#pragma once
// The console log (kept for tests and the CLI) and the development channel, which a device
// build leaves silent.

#include <string>
#include <string_view>
#include <vector>
#include "platform/engine/event.h"

enum class LogType { Log, Warning, Error, Dev };

// The message's text is kept by the log: it lives until the entry leaves it (Clear, or the
// oldest half dropped when the log is full). Copy it to keep it longer.
struct LogEntry {
  LogType type = LogType::Log;
  std::string_view message;
  int frame = 0;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Development-only output: recorded with LogType::Dev, so a device build can drop it.
  static void DevLog(std::string_view message);
};

class ConsoleLog {
 public:
  static const std::vector<LogEntry>& Entries();
  static void Clear();
  // Raised for every entry as it is written (the CLI prints from here).
  static inline Event<const LogEntry&> written;
};
