#include "runtime/sandbox/solar_engine_sandbox.h"

#include "platform/engine/main_thread.h"

namespace {
void Prepare(AdImpressionAttributes& a) {
  a.adNetworkPlatform.reserve(32);
  a.mediationPlatform.reserve(16);
  a.adNetworkAppID.reserve(32);
  a.adNetworkADID.reserve(64);
  a.currencyType.reserve(8);
}
}  // namespace

SolarEngineSandbox::SolarEngineSandbox() : reports_(kWindow, Prepare) {}

void SolarEngineSandbox::TrackAdImpression(const AdImpressionAttributes& attributes) {
  AdImpressionAttributes& r = reports_.Next();
  // Texts assigned one by one keep the slot's capacity (a whole-struct copy would too, but
  // only by the library's choice).
  r.adNetworkPlatform.assign(attributes.adNetworkPlatform);
  r.mediationPlatform.assign(attributes.mediationPlatform);
  r.adNetworkAppID.assign(attributes.adNetworkAppID);
  r.adNetworkADID.assign(attributes.adNetworkADID);
  r.adType = attributes.adType;
  r.ecpm = attributes.ecpm;
  r.currencyType.assign(attributes.currencyType);
  r.isRenderSuccess = attributes.isRenderSuccess;
  totalRevenue_ += attributes.ecpm / 1000.0;
}

void SolarEngineSandbox::PreInitSeSDK(const std::string& appKey) { inits_.push_back({appKey, true, {}, {}}); }

void SolarEngineSandbox::Initialize(const std::string& appKey, const SolarEngineConfig& config,
                                    const SolarRemoteConfigSettings& remoteConfig) {
  inits_.push_back({appKey, false, config, remoteConfig});
  int code = initCode, error = attributionError;
  std::string data = error == 0 ? attribution : "";
  auto done = config.initCompletedCallback;
  auto attributed = config.attributionCallback;
  MainThread::Post([done, attributed, code, error, data] {
    if (done) done(code);
    if (attributed) attributed(error, data);
  });
}
