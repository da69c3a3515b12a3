/*
 * Owns the ad, analytics, attribution, Android and web sandboxes of one engine as a single set and
 * lends raw pointers to them to the service locator. Reset tears down the previous set, builds and
 * configures a new one, then publishes it and installs the remote and store-review services. The
 * accessors reach into the current set and throw std::logic_error when there is none.
 */
#include "runtime/sandbox/sandboxes.h"

#include <filesystem>
#include <stdexcept>
#include "platform/services.h"
#include "runtime/sandbox/analytics_file_limits.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/remote_services.h"
#include "runtime/sandbox/store_review_sandbox.h"

namespace {
// The two ad networks are constructed on the knobs, ledger and screen, which are declared earlier
// and so are destroyed after them. The networks and analytics are pointers because they can only
// be built once the configuration has been read.
struct Set {
  AdKnobs knobs;
  AdLedger ledger;
  AdScreen screen;
  std::unique_ptr<AdMobSandbox> admob;
  std::unique_ptr<MaxSandbox> max;
  std::unique_ptr<AnalyticsSandbox> analytics;
  SolarEngineSandbox solar;
  AndroidSandbox android;
  WebSandbox web;
};
std::unique_ptr<Set> current;

Set& Get() {
  if (!current) throw std::logic_error("the sandboxes are used outside an engine");
  return *current;
}
}  // namespace

void Sandboxes::Reset(const EngineConfig& config) {
  // The old set goes first, so a configuration file that fails to load leaves nothing installed
  // rather than the previous services.
  Shutdown();
  auto set = std::make_unique<Set>();
  std::string file = config.assetsDir + "/sandbox/ads.json";
  // Read before the ad networks are constructed, so they start with the configured knobs.
  if (!config.assetsDir.empty() && std::filesystem::exists(file)) set->knobs.LoadFile(file);
  set->admob = std::make_unique<AdMobSandbox>(set->knobs, set->ledger, set->screen);
  set->max = std::make_unique<MaxSandbox>(set->knobs, set->ledger, set->screen);
  // Stays at its defaults when there is no assets directory or no limits file.
  AnalyticsFileLimits limits;
  std::string limitsFile = config.assetsDir + "/sandbox/analytics.json";
  if (!config.assetsDir.empty() && std::filesystem::exists(limitsFile)) limits = LoadAnalyticsFileLimits(limitsFile);
  set->analytics = std::make_unique<AnalyticsSandbox>(config.dataDir, limits);
  // From here the set has its final address, and the pointers handed out below stay valid until
  // Shutdown.
  current = std::move(set);
  Services::SetAdMob(current->admob.get());
  Services::SetMax(current->max.get());
  Services::SetAnalytics(current->analytics.get());
  Services::SetSolarEngine(&current->solar);
  Services::SetAndroid(&current->android);
  WebPages::Set(&current->web);
  Engine::Current().AddServiceTicker([](double realDt) { Sandboxes::Tick(realDt); });
  // These two add tickers of their own, so Sandboxes::Tick does not advance them.
  RemoteServices::Install(config);
  StoreReviewSandbox::Install();
}

// Also works with nothing installed, as on the first Reset. The locator entries are cleared before
// the set they point to is destroyed.
void Sandboxes::Shutdown() {
  RemoteServices::Uninstall();
  Services::SetAdMob(nullptr);
  Services::SetMax(nullptr);
  Services::SetAnalytics(nullptr);
  Services::SetSolarEngine(nullptr);
  Services::SetAndroid(nullptr);
  WebPages::Set(nullptr);
  StoreReviewSandbox::Uninstall();
  current.reset();
}

bool Sandboxes::Active() { return current != nullptr; }
AdKnobs& Sandboxes::Knobs() { return Get().knobs; }
AdLedger& Sandboxes::Ledger() { return Get().ledger; }
AdMobSandbox& Sandboxes::AdMob() { return *Get().admob; }
MaxSandbox& Sandboxes::Max() { return *Get().max; }
AnalyticsSandbox& Sandboxes::Analytics() { return *Get().analytics; }
SolarEngineSandbox& Sandboxes::Solar() { return Get().solar; }
AndroidSandbox& Sandboxes::Android() { return Get().android; }
WebSandbox& Sandboxes::Web() { return Get().web; }

void Sandboxes::Tick(double realDt) {
  if (!current) return;
  // The ad on screen first: its closing resumes the app before this frame runs.
  current->screen.Tick(realDt);
  current->admob->Tick(realDt);
  current->max->Tick(realDt);
}
