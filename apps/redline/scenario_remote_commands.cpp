// The scenario commands that steer the sandboxed remote services: `remote ...` (Firebase's
// start-up and Remote Config, the server's values) and `web ...` (the connectivity probe).
#include <stdexcept>
#include "apps/redline/scenario_parse_internal.h"
#include "runtime/sandbox/remote_services.h"

namespace scenario::parse {
// remote KEY VALUE | remote unset KEY | remote throw KEY ["message"] | remote dependencies STATUS | ...
Action Remote(const Words& w, ScenarioRunner& runner) {
  Words settings(w.begin() + 1, w.end());
  RemoteKnobs scratch;  // checks the line before the script runs
  try {
    scratch.Apply(settings);
  } catch (const std::invalid_argument& e) {
    Bad(e.what());
  }
  return [settings, &runner] {
    runner.EnsureEngine();
    RemoteServices::Knobs().Apply(settings);
    return Outcome{};
  };
}

// web reply auto|never|CODE | web latency SECONDS
Action Web(const Words& w, ScenarioRunner& runner) {
  Words settings(w.begin() + 1, w.end());
  WebKnobs scratch;
  try {
    scratch.Apply(settings);
  } catch (const std::invalid_argument& e) {
    Bad(e.what());
  }
  return [settings, &runner] {
    runner.EnsureEngine();
    RemoteServices::Web().knobs.Apply(settings);
    return Outcome{};
  };
}
}  // namespace scenario::parse
