/*
 * Builds one set of network-facing services on shared knobs and lends raw pointers to it to the
 * service locator. Install needs a current engine, since it registers a ticker there, and the
 * accessors throw std::logic_error until it has run. The UseRealNetwork choice sits outside the
 * set, so it survives Uninstall and is read at the next Install.
 */
#include "runtime/sandbox/remote_services.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include "platform/services.h"
#include "runtime/core/engine.h"
#include "runtime/net/curl_web_requests.h"

namespace {
struct Set {
  // Declared first because app and config are constructed from it; members are destroyed in
  // reverse, so it also outlives them.
  RemoteKnobs knobs;
  FirebaseAppSandbox app{knobs};
  RemoteConfigSandbox config{knobs};
  WebRequestSandbox web;
  std::unique_ptr<CurlWebRequests> curl;  // only with the real network
};
std::unique_ptr<Set> current;
bool realNetwork = false;

Set& Get() {
  if (!current) throw std::logic_error("the remote services are used outside an engine");
  return *current;
}

void Tick(double realDt) {
  // The registered ticker holds no pointer to the set, so after Uninstall it finds nothing to
  // advance.
  if (!current) return;
  current->web.Tick(realDt);
  current->app.Tick();
  current->config.Tick(realDt);
}
}  // namespace

void RemoteServices::Install(const EngineConfig& config) {
  Uninstall();
  auto set = std::make_unique<Set>();
  std::string file = config.assetsDir + "/sandbox/remote_config.json";
  // Loaded before the set becomes current: if the file is rejected, the exception leaves no
  // services installed.
  if (!config.assetsDir.empty() && std::filesystem::exists(file)) set->knobs.LoadFile(file);
  if (realNetwork) set->curl = std::make_unique<CurlWebRequests>();
  current = std::move(set);
  Services::SetFirebaseApp(&current->app);
  Services::SetRemoteConfig(&current->config);
  Services::SetWebRequests(current->curl ? static_cast<WebRequests*>(current->curl.get()) : &current->web);
  Engine::Current().AddServiceTicker([](double realDt) { Tick(realDt); });
}

void RemoteServices::Uninstall() {
  // The locator lets go of its pointers before the objects behind them are destroyed.
  Services::SetFirebaseApp(nullptr);
  Services::SetRemoteConfig(nullptr);
  Services::SetWebRequests(nullptr);
  current.reset();
}

bool RemoteServices::Active() { return current != nullptr; }
RemoteKnobs& RemoteServices::Knobs() { return Get().knobs; }
FirebaseAppSandbox& RemoteServices::App() { return Get().app; }
RemoteConfigSandbox& RemoteServices::Config() { return Get().config; }
WebRequestSandbox& RemoteServices::Web() { return Get().web; }
void RemoteServices::UseRealNetwork(bool real) { realNetwork = real; }
bool RemoteServices::RealNetwork() { return realNetwork; }
