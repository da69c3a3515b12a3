#pragma once
// SolarEngineSandbox: SolarEngine, recorded. Start-up answers its two callbacks on the main
// thread in the next frame, with the codes a test sets.

#include <string>
#include <vector>
#include "platform/solar_engine.h"

struct SolarInitCall {
  std::string appKey;
  bool preInit = false;  // a pre-initialisation, not an initialisation
  SolarEngineConfig config;
  SolarRemoteConfigSettings remoteConfig;
};

class SolarEngineSandbox : public SolarEngine {
 public:
  void PreInitSeSDK(const std::string& appKey) override;
  void Initialize(const std::string& appKey, const SolarEngineConfig& config,
                  const SolarRemoteConfigSettings& remoteConfig) override;
  void TrackAdImpression(const AdImpressionAttributes& attributes) override { reports_.push_back(attributes); }
  const std::vector<AdImpressionAttributes>& Reports() const { return reports_; }
  const std::vector<SolarInitCall>& InitCalls() const { return inits_; }

  int initCode = 0;         // what the init-completed callback reports
  int attributionError = 0;  // 0: attribution succeeds with `attribution`
  std::string attribution = R"({"channel_id":"organic","attribution_touch_type":"natural"})";

 private:
  std::vector<AdImpressionAttributes> reports_;
  std::vector<SolarInitCall> inits_;  // one or two per launch
};
