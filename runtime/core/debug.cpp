#include "platform/engine/debug.h"

#include <cstring>
#include <memory>
#include "platform/engine/time.h"

namespace {
// Long autopilot sessions must not grow the log without bound; the oldest half goes when full.
constexpr size_t kMaxEntries = 200000;
// The entries' texts are packed into blocks of this size, so that writing a line allocates
// only when a block fills (every few thousand lines), not once per line.
constexpr size_t kTextBlock = 256 * 1024;

struct Log {
  std::vector<LogEntry> entries;
  std::vector<std::unique_ptr<char[]>> blocks;
  size_t used = kTextBlock;  // bytes taken in blocks.back()

  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kTextBlock / 4) {
      // A very long line gets a block of its own, before the one being filled.
      auto own = std::make_unique_for_overwrite<char[]>(text.size());
      std::memcpy(own.get(), text.data(), text.size());
      std::string_view kept(own.get(), text.size());
      blocks.insert(blocks.end() - (blocks.empty() ? 0 : 1), std::move(own));
      return kept;
    }
    if (blocks.empty() || used + text.size() > kTextBlock) {
      blocks.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
      used = 0;
    }
    char* at = blocks.back().get() + used;
    std::memcpy(at, text.data(), text.size());
    used += text.size();
    return {at, text.size()};
  }

  // Drops the oldest half, and the blocks only it used, by packing what stays into new blocks.
  void DropOldestHalf() {
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kMaxEntries / 2));
    std::vector<std::unique_ptr<char[]>> old = std::move(blocks);
    blocks.clear();
    used = kTextBlock;
    for (LogEntry& e : entries) e.message = Keep(e.message);
  }

  // Keeps one empty block ready, as a new log has: the next line then allocates nothing.
  void Clear() {
    entries.clear();
    blocks.clear();
    blocks.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
    used = 0;
  }
};

Log& Store() {
  static Log log = [] {
    Log l;
    l.entries.reserve(4096);
    l.blocks.reserve(8);
    l.Clear();  // the first block too, so that the first line written in play allocates nothing
    return l;
  }();
  return log;
}

void Write(LogType type, std::string_view message) {
  Log& log = Store();
  if (log.entries.size() >= kMaxEntries) log.DropOldestHalf();
  log.entries.push_back({type, log.Keep(message), Time::frameCount});
  ConsoleLog::written.Invoke(log.entries.back());
}
}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::DevLog(std::string_view message) { Write(LogType::Dev, message); }

const std::vector<LogEntry>& ConsoleLog::Entries() { return Store().entries; }
void ConsoleLog::Clear() { Store().Clear(); }
