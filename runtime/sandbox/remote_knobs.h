#pragma once
// RemoteKnobs: how the sandboxed Firebase start-up and Remote Config behave, and the values
// the server holds. Defaults come from assets/sandbox/remote_config.json; a scenario changes
// them at run time with `remote ...` lines (Apply takes the words after "remote").
//
// Every value is kept as the text the server would send ("true", "60", "hello"); a key the
// server does not define is absent from `server`.

#include <map>
#include <string>
#include <vector>
#include "platform/firebase.h"

struct RemoteKnobs {
  DependencyStatus dependencies = DependencyStatus::Available;
  std::string defaultsError;  // not empty: setting the defaults throws with this message
  TaskOutcome fetchTask = TaskOutcome::Completed;
  LastFetchStatus fetchStatus = LastFetchStatus::Success;
  double latency = 0.2;  // real seconds from a fetch request to its completion
  std::map<std::string, std::string> server;
  std::map<std::string, std::string> throwing;  // key -> message of the error its read throws

  // Throws AssetError naming the file and the JSON position.
  void LoadFile(const std::string& path);
  // Throws std::invalid_argument with the expected form. Forms (after "remote"):
  //   KEY VALUE | unset KEY | throw KEY ["message"] | nothrow KEY
  //   dependencies STATUS | defaults ok | defaults throw ["message"]
  //   fetch completed|cancelled|faulted|success|failure|pending...  | latency SECONDS
  void Apply(const std::vector<std::string>& words);
};

// "Available", "UnavailableOther", ... to the status; false for another name.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out);
