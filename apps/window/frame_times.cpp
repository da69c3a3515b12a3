/*
 * Sorts a copy of the frame times, so the samples keep their order, and reads the percentiles off
 * it.
 */
#include "apps/window/frame_times.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

std::string FrameTimes::Summary() const {
  if (samples_.empty()) return "frames 0";
  std::vector<double> s = samples_;
  std::sort(s.begin(), s.end());
  // Truncation picks the sample: of 10, p50 is s[5] and p90 is s[9].
  auto at = [&](double q) { return 1000.0 * s[std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())))]; };
  double total = std::accumulate(s.begin(), s.end(), 0.0);
  return fmt::format("frames {}, fps {:.1f}, frame ms p50 {:.2f} p90 {:.2f} p99 {:.2f} max {:.2f}", s.size(),
                     total > 0 ? static_cast<double>(s.size()) / total : 0.0, at(0.5), at(0.9), at(0.99), 1000.0 * s.back());
}
