#pragma once
// Sandboxes: the outside services of one engine. Reset installs fresh sandboxes in the
// service locator (with the ad defaults of <assets>/sandbox/ads.json when present) and ties
// them to the engine's service ticker, which runs even while the app is paused; Shutdown
// removes them. Reached by tests, scenarios and the play summary.

#include <memory>
#include <string>
#include "runtime/sandbox/ad_knobs.h"
#include "runtime/sandbox/ad_ledger.h"
#include "runtime/sandbox/ad_screen.h"
#include "runtime/sandbox/admob_sandbox.h"
#include "runtime/sandbox/analytics_sandbox.h"
#include "runtime/sandbox/android_sandbox.h"
#include "runtime/sandbox/max_sandbox.h"
#include "runtime/sandbox/solar_engine_sandbox.h"
#include "runtime/sandbox/web_sandbox.h"

struct EngineConfig;

class Sandboxes {
 public:
  static void Reset(const EngineConfig& config);
  static void Shutdown();
  static bool Active();

  static AdKnobs& Knobs();
  static AdLedger& Ledger();
  static AdMobSandbox& AdMob();
  static MaxSandbox& Max();
  static AnalyticsSandbox& Analytics();
  static SolarEngineSandbox& Solar();
  static AndroidSandbox& Android();
  static WebSandbox& Web();
  static void Tick(double realDt);
};
