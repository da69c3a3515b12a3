#include "runtime/sandbox/solar_engine_sandbox.h"

#include "platform/engine/main_thread.h"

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
