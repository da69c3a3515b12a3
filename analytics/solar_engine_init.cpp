/*
 * Hands the SDK its key, options and two static callbacks in one pass, and does nothing when the
 * service locator holds no SolarEngine.
 */
#include "analytics/solar_engine_init.h"

#include "platform/engine/debug.h"
#include "platform/services.h"
#include "platform/solar_engine.h"

void SolarEngineInit::Start() {
  SolarEngine* solar = Services::GetSolarEngine();
  if (!solar) return;
  SolarEngineConfig config;
  config.logEnabled = true;  // the SDK's own logging; every other option stays off or empty
  // Both callbacks are static members, so a late call from the SDK needs no live component.
  config.initCompletedCallback = &SolarEngineInit::OnInitCompleted;
  config.attributionCallback = &SolarEngineInit::OnAttribution;
  SolarRemoteConfigSettings remote;
  remote.enabled = true;
  remote.mergeType = SolarRemoteConfigMergeType::Default;
  // Pre-initialization comes before Initialize and gets the same key.
  solar->PreInitSeSDK(AppKey);
  solar->Initialize(AppKey, config, remote);
}

void SolarEngineInit::OnInitCompleted(int code) { Debug::Log("initialization Success: " + std::to_string(code)); }

void SolarEngineInit::OnAttribution(int errorCode, const std::string& attribution) {
  if (errorCode != 0) Debug::Log("errorCode = " + std::to_string(errorCode));
  else Debug::Log("attSuccessCallback =" + attribution);
}

void SolarEngineInit::describe(TypeBuilder<SolarEngineInit>& t) { t.field("AppKey", &SolarEngineInit::AppKey); }
