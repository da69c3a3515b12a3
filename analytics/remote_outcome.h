#pragma once
// How the remote configuration's last start-up chain ended, for summaries and scenarios.
//
//   None     - no chain has ended yet (the ad manager keeps its scene switches)
//   Applied  - the fetched values were written
//   F1, F2   - that fallback set was written last
//   Stopped  - a chain stopped without writing anything (dependencies missing, the defaults
//              call failed, a fetch still pending)
enum class RemoteOutcome { None, Applied, F1, F2, Stopped };

inline const char* RemoteOutcomeName(RemoteOutcome o) {
  switch (o) {
    case RemoteOutcome::Applied: return "applied";
    case RemoteOutcome::F1: return "fallback F1";
    case RemoteOutcome::F2: return "fallback F2";
    case RemoteOutcome::Stopped: return "stopped";
    case RemoteOutcome::None: break;
  }
  return "none";
}
