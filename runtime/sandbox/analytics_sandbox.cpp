/*
 * Keeps each event in up to three forms: a record in a ring that is written over in place, a
 * running counter for its name, and a JSON line in a file. LogEvent updates memory first and then
 * calls Append, so a file failure does not lose the counts. Append builds the line in a reused
 * buffer, rotates the file if the line would not fit, and writes it. An fd_ of -1 turns the file
 * side off for good, since Open runs only from the constructor and from Rotate. Nothing here
 * locks, so calls must not overlap.
 */
#include "runtime/sandbox/analytics_sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include "platform/engine/debug.h"

const std::vector<AnalyticsParameter> AnalyticsSandbox::kNone;

namespace {
void AssignValue(KeptAnalyticsParameter& to, const AnalyticsParameter& from) {
  to.name.Assign(from.name);
  if (const auto* text = std::get_if<std::string>(&from.value)) {
    // A slot that already holds text is assigned in place; the other cases replace whatever
    // alternative was there.
    if (auto* kept = std::get_if<KeptAnalyticsParameter::Text>(&to.value)) kept->Assign(*text);
    else to.value.emplace<KeptAnalyticsParameter::Text>(*text);
  } else if (const auto* number = std::get_if<double>(&from.value)) {
    to.value.emplace<double>(*number);
  } else {
    to.value.emplace<int64_t>(std::get<int64_t>(from.value));
  }
}

// JSON text as the line format has it: quotes, backslashes and control characters escaped,
// the rest (UTF-8 included) as it is.
void AppendString(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xf];
          out += kHex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// The shortest digits that read back as the same double, laid out as the JSON library of
// the first lines did (so the file reads the same whatever wrote it): plain decimals for
// decimal exponents from -4 to 15, ".0" on whole numbers, else d.ddde+XX. JSON has no NaN or
// infinity, so those are null.
void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  size_t e = text.find('e');
  char digits[24];
  int k = 0;
  for (char c : text.substr(0, e))
    if (c != '.') digits[k++] = c;
  int exponent = 0;
  // from_chars refuses a leading plus sign, so it is skipped, while a minus sign is left for it to
  // read.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // 1500 has digits 15 and n = 4, giving 1500.0; 1234.5 has five digits and n = 4, so the point
  // falls inside them; 0.00125 has n = -2, so two zeros follow "0.". 1e14 (n = 15) is the last
  // power of ten written plainly, and the next becomes 1e+15.
  const int n = exponent + 1;  // where the decimal point falls after the first n digits
  auto put = [&out](const char* from, int count) { out.append(from, static_cast<size_t>(count)); };
  if (k <= n && n <= 15) {
    put(digits, k);
    out.append(static_cast<size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 15) {
    put(digits, n);
    out += '.';
    put(digits + n, k - n);
  } else if (-4 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    put(digits, k);
  } else {
    put(digits, 1);
    if (k > 1) {
      out += '.';
      put(digits + 1, k - 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    char exp[8];
    auto [expEnd, expEc] = std::to_chars(exp, exp + sizeof exp, magnitude);
    out.append(exp, static_cast<size_t>(expEnd - exp));
  }
}

void AppendInteger(std::string& out, int64_t value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<size_t>(end - buffer));
}

void AppendValue(std::string& out, const std::variant<std::string, double, int64_t>& value) {
  if (const auto* text = std::get_if<std::string>(&value)) AppendString(out, *text);
  else if (const auto* number = std::get_if<double>(&value)) AppendNumber(out, *number);
  else AppendInteger(out, std::get<int64_t>(value));
}

bool WriteAll(int fd, std::string_view bytes) {
  // A write may take only part of the bytes or be interrupted by a signal, so it goes on with what
  // is left.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

// more_ grows but never shrinks: ten parameters give it two entries, and a following event with
// three leaves those in place, hidden by count_.
void AnalyticsParameters::Assign(const std::vector<AnalyticsParameter>& parameters) {
  const size_t n = parameters.size();
  if (n > kInline && more_.size() < n - kInline) more_.resize(n - kInline);
  for (size_t i = 0; i < n; ++i) AssignValue(i < kInline ? inline_[i] : more_[i - kInline], parameters[i]);
  count_ = n;
}

AnalyticsSandbox::AnalyticsSandbox(const std::string& dataDir, AnalyticsFileLimits limits)
    : limits_(limits), events_(kWindow) {
  line_.reserve(4096);
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  path_ = (std::filesystem::path(dataDir) / "analytics.jsonl").string();
  Open();
}

AnalyticsSandbox::~AnalyticsSandbox() {
  if (fd_ >= 0) ::close(fd_);
}

void AnalyticsSandbox::Open() {
  // O_NOFOLLOW makes a symbolic link fail with ELOOP. O_NONBLOCK keeps the open from hanging on a
  // FIFO without a reader; other special files that do open are turned away by the fstat check.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    const char* why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    Debug::LogWarning("analytics: not writing " + path_ + ": " + why + "; events are kept in memory only");
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    Debug::LogWarning("analytics: not writing " + path_ + ": not a regular file; events are kept in memory only");
    return;
  }
  // An existing file is appended to, so its size counts towards the rotation limit from the start.
  fileBytes_ = static_cast<uint64_t>(st.st_size);
}

// Rare (once per rotateBytes), so the file names may be made here.
void AnalyticsSandbox::Rotate() {
  ::close(fd_);
  fd_ = -1;
  auto numbered = [this](int i) { return path_ + "." + std::to_string(i); };
  if (limits_.keepFiles <= 0) {
    std::remove(path_.c_str());
  } else {
    // Goes from the highest number down, since a rename replaces its target. With keepFiles 4, .4
    // is removed, .3 becomes .4, .2 becomes .3, .1 becomes .2, and the live file becomes .1.
    std::remove(numbered(limits_.keepFiles).c_str());
    for (int i = limits_.keepFiles - 1; i >= 1; --i) std::rename(numbered(i).c_str(), numbered(i + 1).c_str());
    std::rename(path_.c_str(), numbered(1).c_str());
  }
  Open();
}

void AnalyticsSandbox::LogEvent(const std::string& name) { LogEvent(name, kNone); }

void AnalyticsSandbox::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  AnalyticsEvent& e = events_.Next();
  e.name.Assign(name);
  e.parameters.Assign(parameters);
  Counter* counter = nullptr;
  for (Counter& c : counters_)
    if (c.name == name) counter = &c;
  // atMark starts at 0, which is right for a name first seen after a mark: all its events came
  // later.
  if (!counter) counter = &counters_.emplace_back(Counter{name, 0, 0, 0});
  ++counter->count;
  for (const AnalyticsParameter& p : parameters)
    if (const auto* value = std::get_if<double>(&p.value); value && p.name == "value") counter->valueSum += *value;
  Append(name, parameters);
}

// One line per event, written straight to the file: a killed process keeps every event
// logged before it. A name given twice keeps its first place and takes its last value.
void AnalyticsSandbox::Append(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (fd_ < 0) return;
  line_.clear();
  line_ += "{\"name\":";
  AppendString(line_, name);
  line_ += ",\"params\":{";
  bool first = true;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string& key = parameters[i].name;
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = parameters[j].name == key;
    if (seen) continue;
    size_t last = i;
    for (size_t j = i + 1; j < parameters.size(); ++j)
      if (parameters[j].name == key) last = j;
    if (!first) line_ += ',';
    first = false;
    AppendString(line_, key);
    line_ += ':';
    AppendValue(line_, parameters[last].value);
  }
  line_ += "}}\n";
  // A line that lands exactly on the limit still fits. An empty file is never rotated, so a line
  // longer than the limit is written whole to a file of its own.
  if (fileBytes_ > 0 && fileBytes_ + line_.size() > limits_.rotateBytes) Rotate();
  // Checked again because the Open inside Rotate may have failed.
  if (fd_ < 0) return;
  if (!WriteAll(fd_, line_)) {
    Debug::LogWarning("analytics: cannot append to " + path_ + ": " + std::strerror(errno) + "; events are kept in memory only");
    ::close(fd_);
    fd_ = -1;
    return;
  }
  fileBytes_ += line_.size();
}

size_t AnalyticsSandbox::Mark() {
  for (Counter& c : counters_) c.atMark = c.count;
  mark_ = Total();
  return mark_;
}

int AnalyticsSandbox::Count(const std::string& name, size_t from) const {
  // Once the start has left the window, only the counters can answer, and they know just two
  // starting points, 0 and the last mark. Any other start that old falls through to the loop,
  // which counts only the events still kept.
  if (from < events_.First() && (from == 0 || from == mark_)) {
    for (const Counter& c : counters_)
      if (c.name == name) return c.count - (from == 0 ? 0 : c.atMark);
    return 0;
  }
  int n = 0;
  for (size_t i = std::max(from, events_.First()); i < events_.Total(); ++i) n += events_.At(i).name == name;
  return n;
}

double AnalyticsSandbox::ValueSum(const std::string& name) const {
  for (const Counter& c : counters_)
    if (c.name == name) return c.valueSum;
  return 0;
}
