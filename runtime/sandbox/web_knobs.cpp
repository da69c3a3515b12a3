/*
 * Turns the two words of a scenario line into a knob change, checking them before assigning so
 * that a rejected line leaves the knobs as they were.
 */
#include "runtime/sandbox/web_knobs.h"

#include <stdexcept>
#include "runtime/sandbox/latency_word.h"

void WebKnobs::Apply(const std::vector<std::string>& w) {
  const char* usage = "expected: web reply auto|never|CODE | web latency SECONDS";
  if (w.size() != 2) throw std::invalid_argument(usage);
  if (w[0] == "latency") {
    latency = ParseLatencyWord(w[1]);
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
      // Catches trailing text, as "404x" uses 3 of 4 characters; an empty word passes the length
      // test but fails the range with code 0.
      if (used != w[1].size() || code < 100 || code > 599) throw std::invalid_argument("reply is auto, never or an HTTP status 100 to 599, got " + w[1]);
      reply = Reply::Status;
      status = code;
    }
  } else {
    throw std::invalid_argument(usage);
  }
}
