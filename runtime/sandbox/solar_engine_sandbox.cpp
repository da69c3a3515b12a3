/*
 * Keeps start-up calls and ad reports in memory for later inspection. Only Initialize answers, by
 * posting its callbacks to the main thread.
 */
#include "runtime/sandbox/solar_engine_sandbox.h"

#include "platform/engine/main_thread.h"

SolarEngineSandbox::SolarEngineSandbox() : reports_(kWindow) {}

void SolarEngineSandbox::TrackAdImpression(const AdImpressionAttributes& attributes) {
  SolarImpressionReport& r = reports_.Next();
  // All fields are assigned, so nothing depends on what the slot held before.
  r.adNetworkPlatform.Assign(attributes.adNetworkPlatform);
  r.mediationPlatform.Assign(attributes.mediationPlatform);
  r.adNetworkAppID.Assign(attributes.adNetworkAppID);
  r.adNetworkADID.Assign(attributes.adNetworkADID);
  r.adType = attributes.adType;
  r.ecpm = attributes.ecpm;
  r.currencyType.Assign(attributes.currencyType);
  r.isRenderSuccess = attributes.isRenderSuccess;
  // An eCPM of 2.5 adds 0.0025. The running sum keeps the revenue of reports that have left the
  // window.
  totalRevenue_ += attributes.ecpm / 1000.0;
}

void SolarEngineSandbox::PreInitSeSDK(const std::string& appKey) { inits_.push_back({appKey, true, {}, {}}); }

void SolarEngineSandbox::Initialize(const std::string& appKey, const SolarEngineConfig& config,
                                    const SolarRemoteConfigSettings& remoteConfig) {
  inits_.push_back({appKey, false, config, remoteConfig});
  // Copied now, so changing the codes later affects only later calls; a nonzero error is reported
  // with empty data.
  int code = initCode, error = attributionError;
  std::string data = error == 0 ? attribution : "";
  // Copied out because the posted task runs after this call, when the caller's config may be gone.
  auto done = config.initCompletedCallback;
  auto attributed = config.attributionCallback;
  MainThread::Post([done, attributed, code, error, data] {
    if (done) done(code);
    if (attributed) attributed(error, data);
  });
}
