#pragma once
// The repetitions of a recorded drive summed up as the highway and open-world benches print
// them: medians over the repetitions with the range of the ratios, so that a moment of load
// on the machine does not decide the figures, and the counts of the repetition that
// allocated most.

#include <cstddef>
#include <vector>
#include "support/recorded_drive.h"

class DriveSummary {
 public:
  // `runs` is not empty.
  explicit DriveSummary(const std::vector<DriveFigures>& runs);

  // The repetition that allocated most, whose counts are shown, and its place in `runs`.
  const DriveFigures& Worst() const { return worstFigures_; }
  size_t WorstIndex() const { return worst_; }
  double RunSeconds() const { return run_; }  // median
  double NativeSeconds() const { return native_; }

  // The run against the plain Bullet world and the engine's own world replayed, and the
  // wheel rays of both; `noun` names the run ("run", "drive").
  void PrintWorlds(const char* noun) const;
  // The heap allocations in steady frames and in frames an ad network answered.
  void PrintAllocations() const;

 private:
  size_t worst_;
  DriveFigures worstFigures_;
  int repetitions_;
  double run_, plain_, bullet_, native_;
  double ratio_, ratioLow_, ratioHigh_, engineRatio_, engineLow_, engineHigh_;
};
