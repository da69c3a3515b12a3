/*
 * Reduces the repetitions of one drive to a few stored figures when constructed, after which the
 * two print methods only format them. Times and ratios are medians over the repetitions, while the
 * body, wheel-ray and allocation counts come from the one repetition that allocated most. A
 * printed line can therefore join a median with a count from a different run.
 */
#include "support/drive_summary.h"

#include <algorithm>
#include <cstdio>

namespace {
// Works on its own copy, so the caller's order survives the sort. An even count yields the upper
// of the two middle values: four values give index 2, the third smallest. The list must not be
// empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

DriveSummary::DriveSummary(const std::vector<DriveFigures>& runs) : repetitions_(static_cast<int>(runs.size())) {
  std::vector<double> run, plain, bullet, native, ratio, engineRatio;
  for (const DriveFigures& r : runs) {
    run.push_back(r.runSeconds);
    plain.push_back(r.plainSeconds);
    bullet.push_back(r.bulletSeconds);
    native.push_back(r.nativeSeconds);
    ratio.push_back(r.Ratio());
    engineRatio.push_back(r.EngineWorldRatio());
  }
  // Steady and ad-frame allocations are compared as one sum. On a tie max_element keeps the first,
  // so the earliest such repetition is shown.
  worst_ = static_cast<size_t>(std::max_element(runs.begin(), runs.end(), [](const DriveFigures& a, const DriveFigures& b) {
                                 return a.steadyAllocations + a.adAllocations < b.steadyAllocations + b.adAllocations;
                               }) - runs.begin());
  worstFigures_ = runs[worst_];
  run_ = Median(run), plain_ = Median(plain), bullet_ = Median(bullet), native_ = Median(native);
  // The median of the ratios need not equal the ratio of the median times.
  ratio_ = Median(ratio), engineRatio_ = Median(engineRatio);
  auto [low, high] = std::minmax_element(ratio.begin(), ratio.end());
  ratioLow_ = *low, ratioHigh_ = *high;
  auto [engineLow, engineHigh] = std::minmax_element(engineRatio.begin(), engineRatio.end());
  engineLow_ = *engineLow, engineHigh_ = *engineHigh;
}

void DriveSummary::PrintWorlds(const char* noun) const {
  const DriveFigures& w = worstFigures_;
  std::printf("%s / plain Bullet world = %.2f (%.2f to %.2f over %d runs); the plain world: %.3f s, %d bodies for "
              "the %s's %d objects\n",
              noun, ratio_, ratioLow_, ratioHigh_, repetitions_, plain_, w.plainBodies, noun, w.bodies);
  std::printf("wheel rays on the ground: %ld in the %s, %ld in the plain world\n", w.wheelContacts, noun, w.plainWheelContacts);
  std::printf("%s / the engine's own Bullet world replayed = %.2f (%.2f to %.2f); that world: %.3f s\n", noun,
              engineRatio_, engineLow_, engineHigh_, bullet_);
}

void DriveSummary::PrintAllocations() const {
  const DriveFigures& w = worstFigures_;
  // A drive without steady frames prints 0.000 instead of dividing by zero; 30 allocations over
  // 600 frames print 0.050.
  std::printf("heap allocations per frame in steady driving: %.3f (%ld over %ld frames)\n",
              w.steadyFrames ? static_cast<double>(w.steadyAllocations) / w.steadyFrames : 0.0, w.steadyAllocations,
              w.steadyFrames);
  std::printf("frames in which an ad network answered: %ld, with %ld heap allocations\n", w.adFrames, w.adAllocations);
}
