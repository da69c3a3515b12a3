#pragma once
// SolarEngineSandbox: SolarEngine, recorded. Start-up answers its two callbacks on the main
// thread in the next frame, with the codes a test sets. The ad-impression reports keep the
// last kWindow, with the count and revenue of all of them.

#include <cstddef>
#include <string>
#include <vector>
#include "platform/solar_engine.h"
#include "runtime/sandbox/record_ring.h"
#include "runtime/sandbox/record_text.h"

// One ad-impression report as kept: the fields of AdImpressionAttributes, its texts inline.
struct SolarImpressionReport {
  RecordText<32> adNetworkPlatform;
  RecordText<16> mediationPlatform;
  RecordText<32> adNetworkAppID;
  RecordText<48> adNetworkADID;
  int adType = 0;
  double ecpm = 0;
  RecordText<8> currencyType;
  bool isRenderSuccess = true;
};

struct SolarInitCall {
  std::string appKey;
  bool preInit = false;  // a pre-initialisation, not an initialisation
  SolarEngineConfig config;
  SolarRemoteConfigSettings remoteConfig;
};

class SolarEngineSandbox : public SolarEngine {
 public:
  static constexpr size_t kWindow = 256;
  SolarEngineSandbox();
  void PreInitSeSDK(const std::string& appKey) override;
  void Initialize(const std::string& appKey, const SolarEngineConfig& config,
                  const SolarRemoteConfigSettings& remoteConfig) override;
  void TrackAdImpression(const AdImpressionAttributes& attributes) override;
  // The kept reports, oldest first.
  RecordRing<SolarImpressionReport>::Window Reports() const { return reports_.Records(); }
  size_t Total() const { return reports_.Total(); }
  // US dollars over every report: the sum of eCPM / 1000, impression by impression.
  double TotalRevenue() const { return totalRevenue_; }
  const std::vector<SolarInitCall>& InitCalls() const { return inits_; }

  int initCode = 0;         // what the init-completed callback reports
  int attributionError = 0;  // 0: attribution succeeds with `attribution`
  std::string attribution = R"({"channel_id":"organic","attribution_touch_type":"natural"})";

 private:
  RecordRing<SolarImpressionReport> reports_;
  double totalRevenue_ = 0;
  std::vector<SolarInitCall> inits_;  // one or two per launch
};
