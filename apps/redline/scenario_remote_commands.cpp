// The scenario commands that steer the sandboxed remote services: `remote ...` (Firebase's
// start-up and Remote Config, the server's values) and `web ...` (the connectivity probe).
#include <stdexcept>
#include "apps/redline/scenario_parse_internal.h"
#include "runtime/sandbox/remote_services.h"

namespace scenario::parse {
namespace {
// A line of knob settings: checked on a scratch copy when the script is read, applied to the
// live knobs (`live` returns them) when the line runs.
template <class Knobs, class Live>
Action ApplyKnobs(const Words& w, ScenarioRunner& runner, Live live) {
  Words settings(w.begin() + 1, w.end());
  Knobs scratch;
  try {
    scratch.Apply(settings);
  } catch (const std::invalid_argument& e) {
    Bad(e.what());
  }
  return [settings, &runner, live] {
    runner.EnsureEngine();
    live().Apply(settings);
    return Outcome{};
  };
}
}  // namespace

// remote KEY VALUE | remote unset KEY | remote throw KEY ["message"] | remote dependencies STATUS | ...
Action Remote(const Words& w, ScenarioRunner& runner) {
  return ApplyKnobs<RemoteKnobs>(w, runner, []() -> RemoteKnobs& { return RemoteServices::Knobs(); });
}

// web reply auto|never|CODE | web latency SECONDS
Action Web(const Words& w, ScenarioRunner& runner) {
  return ApplyKnobs<WebKnobs>(w, runner, []() -> WebKnobs& { return RemoteServices::Web().knobs; });
}
}  // namespace scenario::parse
