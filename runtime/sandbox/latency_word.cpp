/*
 * Parses the word with std::stod and refuses it unless every character was used.
 */
#include "runtime/sandbox/latency_word.h"

#include <cmath>
#include <stdexcept>

double ParseLatencyWord(const std::string& w) {
  std::string text = !w.empty() && w.back() == 's' ? w.substr(0, w.size() - 1) : w;
  size_t used = 0;
  // The -1 refuses "" and "s", whose length and `used` are both 0.
  double s = -1;
  try {
    s = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(s) || s < 0 || s > kMaxLatency)
    throw std::invalid_argument("latency is a number of real seconds from 0 to 1000000, got " + w);
  return s;
}
