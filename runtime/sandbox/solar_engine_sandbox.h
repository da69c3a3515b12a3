#pragma once
// SolarEngineSandbox: the SolarEngine ad-impression report, recorded: the last kWindow
// reports, and the count and revenue of all of them.

#include <cstddef>
#include "platform/solar_engine.h"
#include "runtime/sandbox/record_ring.h"

class SolarEngineSandbox : public SolarEngine {
 public:
  static constexpr size_t kWindow = 256;
  SolarEngineSandbox();
  void TrackAdImpression(const AdImpressionAttributes& attributes) override;
  // The kept reports, oldest first.
  RecordRing<AdImpressionAttributes>::Window Reports() const { return reports_.Records(); }
  size_t Total() const { return reports_.Total(); }
  // US dollars over every report: the sum of eCPM / 1000, impression by impression.
  double TotalRevenue() const { return totalRevenue_; }

 private:
  RecordRing<AdImpressionAttributes> reports_;
  double totalRevenue_ = 0;
};
