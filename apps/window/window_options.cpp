/*
 * Turns the option texts of the window command into numbers and scripted events. All of the
 * numbers pass through Number, which insists on using up the whole text; ParseClick reads its time
 * with ParseSeconds, and ParseSwipe is built from two ParseClick calls. A false return comes with
 * a message in `why` that quotes the full text.
 */
#include "apps/window/window_options.h"

#include <charconv>
#include <cmath>

namespace {
constexpr int kMaxSide = 8192;
constexpr double kMaxSeconds = 1e6;

bool Number(std::string_view text, double& out) {
  if (text.empty()) return false;
  // from_chars also reads "inf" and "nan", hence the isfinite test; the end test refuses trailing
  // characters, as in "12px".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& why) {
  size_t x = text.find('x');
  double w = 0, h = 0;
  // The missing-x test comes first, since the substr calls rely on a real position. "1280x720"
  // splits at 4 into 1280 and 720; "1280.5x720" fails the floor comparison.
  if (x == std::string::npos || !Number(std::string_view(text).substr(0, x), w) || !Number(std::string_view(text).substr(x + 1), h) ||
      w != std::floor(w) || h != std::floor(h) || w < 64 || h < 64 || w > kMaxSide || h > kMaxSide) {
    why = "expected a window size WIDTHxHEIGHT of whole pixels from 64 to 8192, got " + text;
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool ParseSeconds(const std::string& text, double& seconds, std::string& why) {
  std::string_view t = text;
  if (!t.empty() && t.back() == 's') t.remove_suffix(1);
  // `seconds` may already hold the refused number when this returns false.
  if (!Number(t, seconds) || seconds < 0 || seconds > kMaxSeconds) {
    why = "expected a time in seconds such as 5s, from 0 to 1e6, got " + text;
    return false;
  }
  return true;
}

bool ParseClick(const std::string& text, ScriptedClick& click, std::string& why) {
  size_t comma = text.find(','), at = text.find('@');
  double x = 0, y = 0;
  std::string t = at == std::string::npos ? "" : text.substr(at + 1);
  // Testing `at < comma` before the second substr keeps its length, at - comma - 1, from wrapping
  // around. Negative and fractional coordinates pass, up to 8192 either way.
  if (comma == std::string::npos || at == std::string::npos || at < comma || !Number(std::string_view(text).substr(0, comma), x) ||
      !Number(std::string_view(text).substr(comma + 1, at - comma - 1), y) || std::fabs(x) > kMaxSide || std::fabs(y) > kMaxSide ||
      !ParseSeconds(t, click.at, why)) {
    why = "expected a click X,Y@SECONDS such as 60,660@2s, got " + text;
    return false;
  }
  click.x = static_cast<float>(x);
  click.y = static_cast<float>(y);
  return true;
}

bool ParseSwipe(const std::string& text, ScriptedSwipe& swipe, std::string& why) {
  size_t arrow = text.find(':'), at = text.find('@');
  ScriptedClick from, to;
  // "300,360:900,360@2s" becomes the clicks "300,360@2s" and "900,360@2s", so both carry the same
  // time.
  if (arrow == std::string::npos || at == std::string::npos || at < arrow ||
      !ParseClick(text.substr(0, arrow) + text.substr(at), from, why) || !ParseClick(text.substr(arrow + 1), to, why)) {
    why = "expected a swipe X1,Y1:X2,Y2@SECONDS such as 300,360:900,360@2s, got " + text;
    return false;
  }
  swipe = {from.x, from.y, to.x, to.y, from.at};
  return true;
}

bool ParseKey(const std::string& text, ScriptedKey& key, std::string& why) {
  // The last @ splits the text, so a key name may itself hold one: "@@2s" is the key "@" at 2 s.
  size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0 || !ParseSeconds(text.substr(at + 1), key.at, why)) {
    why = "expected a key tap KEY@SECONDS such as Escape@2s, got " + text;
    return false;
  }
  key.key = text.substr(0, at);
  return true;
}
