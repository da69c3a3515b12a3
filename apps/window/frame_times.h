#pragma once
// FrameTimes: wall time per frame, summarised as percentiles for the benchmark line.

#include <string>
#include <vector>

class FrameTimes {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  size_t Count() const { return samples_.size(); }
  // "frames N, fps F, frame ms p50 A p90 B p99 C max D"
  std::string Summary() const;

 private:
  std::vector<double> samples_;
};
