#include "ads/editor_logger.h"

#include <string>
#include "platform/engine/debug.h"

namespace {
void Write(std::string_view level, std::string_view message) {
  if (!EditorLogger::IsLoggingEnabled) return;
  // One line at a time, joined in a buffer that keeps its room (the log copies the line).
  static std::string line;
  line.assign(level).append(message);
  Debug::DevLog(line);
}
}  // namespace

// The colour only tints the editor console; the development channel keeps plain text.
void EditorLogger::Log(std::string_view message, std::string_view) { Write("", message); }
void EditorLogger::LogWarning(std::string_view message, std::string_view) { Write("warning: ", message); }
void EditorLogger::LogError(std::string_view message, std::string_view) { Write("error: ", message); }
