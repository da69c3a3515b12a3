#pragma once
// RemoteServices: the services of one engine that answer over the network, Firebase's app
// core and Remote Config (sandboxed, with the server values of
// <assets>/sandbox/remote_config.json when present) and web requests (the sandbox, or
// libcurl after UseRealNetwork(true)). Install puts them in the service locator and on the
// engine's service ticker; Uninstall removes them, aborting real requests in flight.

#include <string>
#include "runtime/sandbox/firebase_app_sandbox.h"
#include "runtime/sandbox/remote_config_sandbox.h"
#include "runtime/sandbox/remote_knobs.h"
#include "runtime/sandbox/web_request_sandbox.h"

struct EngineConfig;

class RemoteServices {
 public:
  static void Install(const EngineConfig& config);
  static void Uninstall();
  static bool Active();

  static RemoteKnobs& Knobs();
  static FirebaseAppSandbox& App();
  static RemoteConfigSandbox& Config();
  // The sandboxed web requests; with the real network they exist but answer nothing.
  static WebRequestSandbox& Web();

  // For engines created from now on: web requests go through libcurl (true) or the sandbox.
  static void UseRealNetwork(bool real);
  static bool RealNetwork();
};
