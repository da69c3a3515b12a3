#pragma once
// `redline play`: boots the game in the headless engine and plays for a span of simulated
// time, with a live progress line and a closing summary. Standard output depends only on
// the seed and the options; wall-clock figures go to standard error.

#include <cstdint>
#include <iosfwd>
#include <string>
#include "apps/redline/highway_session.h"

struct PlayOptions {
  std::string assetsDir;
  std::string dataDir;
  uint32_t seed = 1;
  double minutes = 2.0;  // of simulated time
  bool realtime = false;  // pace frames with the wall clock
  bool liveLine = false;  // redraw the progress line in place (a terminal)
  bool offline = false;   // the device has no network from the start
  std::string traceWrites = "";  // file for a trace of stored-settings writes (WriteTrace); empty for none
};

class PlaySession {
 public:
  PlaySession(PlayOptions options, std::ostream& out, std::ostream& err);
  int Run();
  const HighwaySession& Highway() const { return highway_; }

 private:
  void Progress(double simSeconds, bool final);
  PlayOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::string lastScene_;
  int sceneChanges_ = 0;
  HighwaySession highway_;
};
