#pragma once
// SolarEngineSandbox: the SolarEngine ad-impression report, recorded.

#include <vector>
#include "platform/solar_engine.h"

class SolarEngineSandbox : public SolarEngine {
 public:
  void TrackAdImpression(const AdImpressionAttributes& attributes) override { reports_.push_back(attributes); }
  const std::vector<AdImpressionAttributes>& Reports() const { return reports_; }

 private:
  std::vector<AdImpressionAttributes> reports_;
};
