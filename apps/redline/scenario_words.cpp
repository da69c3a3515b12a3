// The word readers of scenario lines: numbers, durations, paths, quoted text and literals,
// each checked against its range before it is converted.
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include "apps/redline/scenario_parse_internal.h"
#include "apps/redline/scenario_query.h"
#include "runtime/sandbox/ad_knobs.h"

namespace scenario::parse {
double ParseNumber(const std::string& w, const std::string& what) {
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end != '\0' || !std::isfinite(v)) Bad("expected " + what + ", got \"" + w + "\"");
  return v;
}

// A whole number from `lo` to `hi`, checked before it is converted.
long long ParseWhole(const std::string& w, const std::string& what, double lo, double hi) {
  double v = ParseNumber(w, what);
  if (v != std::floor(v) || v < lo || v > hi)
    Bad("expected " + what + ", a whole number from " + fmt::format("{:.0f} to {:.0f}", lo, hi) + ", got " + w);
  return static_cast<long long>(v);
}

// "2.5s", "30s".
double ParseSeconds(const std::string& w) {
  if (w.size() < 2 || w.back() != 's') Bad("expected a duration like 2.5s, got \"" + w + "\"");
  double v = ParseNumber(w.substr(0, w.size() - 1), "a duration");
  if (v < 0) Bad("a duration cannot be negative");
  if (v > kMaxSeconds) Bad(fmt::format("a duration is at most {:.0f}s, got {}", kMaxSeconds, w));
  return v;
}

// A path word: quotes only group a name with blanks ("HUD/Big Button"), they are not part of it.
std::string PathOf(const std::string& w) {
  std::string path;
  for (char ch : w)
    if (ch != '"') path += ch;
  return path;
}

std::string Unquote(const std::string& w) {
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') Bad("expected \"quoted text\", got " + w);
  return w.substr(1, w.size() - 2);
}

Value Literal(const std::string& w) {
  bool ok;
  Value v = scenario::ParseLiteral(w, ok);
  if (ok) return v;
  if (w.rfind("vec(", 0) == 0 || w.rfind("rgba(", 0) == 0)
    Bad("expected vec(x, y), vec(x, y, z) or rgba(r, g, b, a) of finite numbers, got " + w);
  char* end = nullptr;
  std::strtod(w.c_str(), &end);
  if (!w.empty() && *end == '\0') Bad("a number must be finite and within float range (about 3.4e38), got " + w);
  Bad("expected a number, vec(...), rgba(...), true, false, null or \"text\", got " + w);
}

std::string Join(const Words& w, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < w.size() && i < to; ++i) s += (i > from ? " " : "") + w[i];
  return s;
}

// "NET.FORMAT" of an ad: admob or max and a format that network serves.
std::pair<std::string, std::string> ParseAdFormat(const std::string& w) {
  size_t dot = w.find('.');
  std::string network = dot == std::string::npos ? w : w.substr(0, dot);
  std::string format = dot == std::string::npos ? "" : w.substr(dot + 1);
  if (network != "admob" && network != "max") Bad("expected admob.FORMAT or max.FORMAT, got \"" + w + "\"");
  if (!AdKnobs::Serves(network, format)) {
    std::string list;
    for (const auto& f : AdKnobs::Formats(network)) list += (list.empty() ? "" : ", ") + f;
    Bad(network + " serves " + list + "; got \"" + format + "\"");
  }
  return {network, format};
}
}  // namespace scenario::parse
