#include "runtime/sandbox/web_knobs.h"

#include <cmath>
#include <stdexcept>

namespace {
constexpr double kMaxSeconds = 1e6;

double Seconds(const std::string& w) {
  std::string text = !w.empty() && w.back() == 's' ? w.substr(0, w.size() - 1) : w;
  size_t used = 0;
  double s = -1;
  try {
    s = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(s) || s < 0 || s > kMaxSeconds)
    throw std::invalid_argument("latency is a number of real seconds from 0 to 1000000, got " + w);
  return s;
}
}  // namespace

void WebKnobs::Apply(const std::vector<std::string>& w) {
  const char* usage = "expected: web reply auto|never|CODE | web latency SECONDS";
  if (w.size() != 2) throw std::invalid_argument(usage);
  if (w[0] == "latency") {
    latency = Seconds(w[1]);
  } else if (w[0] == "reply") {
    if (w[1] == "auto") reply = Reply::Auto;
    else if (w[1] == "never") reply = Reply::Never;
    else {
      size_t used = 0;
      long code = 0;
      try {
        code = std::stol(w[1], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != w[1].size() || code < 100 || code > 599) throw std::invalid_argument("reply is auto, never or an HTTP status 100 to 599, got " + w[1]);
      reply = Reply::Status;
      status = code;
    }
  } else {
    throw std::invalid_argument(usage);
  }
}
