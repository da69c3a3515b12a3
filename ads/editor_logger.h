#pragma once
// EditorLogger: the development logger of the ad code. Its messages go to the development
// channel of the console log, which a device build leaves silent; they are aids for the
// developer, never behaviour the game depends on.

#include <string>
#include <string_view>

class EditorLogger {
 public:
  static inline bool IsLoggingEnabled = true;

  static void Log(std::string_view message, std::string_view color = "");
  static void LogWarning(std::string_view message, std::string_view color = "");
  static void LogError(std::string_view message, std::string_view color = "");
  static void ToggleLogging(bool enabled) { IsLoggingEnabled = enabled; }
};
