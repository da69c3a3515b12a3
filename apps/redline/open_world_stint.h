#pragma once
// OpenWorldStint: a spell of free driving in the open world within a `redline play`
// session. It starts wherever the session enters the open world (the results page's
// open-world button, or EnterFromMenu from the menu scene), lets the open-world pilot
// drive for kSeconds of simulated time, and leaves through the pause menu's menu button
// once no panel or swap is under way. A stint without a refuel or a repair yet drives on,
// up to kLongest, until the tank has run dry and been filled (the cars' tanks last about
// two minutes in town). A mode offer the pilot accepts ends it early.

#include <iosfwd>
#include <string>
#include "apps/redline/open_world_pilot.h"

class KT_GamePlayHandler;

class OpenWorldStint {
 public:
  explicit OpenWorldStint(uint32_t seed) : pilot_(seed) {}
  static constexpr double kSeconds = 240.0;
  static constexpr double kLongest = 480.0;
  static constexpr int kBuildIndex = 5;

  // Before each frame while the open world's drive controller runs.
  void Frame(KT_GamePlayHandler& game, double simSeconds);
  // A new scene was loaded.
  void SceneChanged();
  std::string ProgressLine(KT_GamePlayHandler& game, double simSeconds) const;
  void Summary(std::ostream& out) const;
  int Stints() const { return stints_; }
  const OpenWorldTally& Tally() const { return pilot_.Tally(); }

 private:
  OpenWorldPilot pilot_;
  double since_ = -1;  // when this stint began, or -1 outside one
  bool leaving_ = false;
  int pauseFrames_ = 0;  // frames since the pause menu was opened to leave
  int stints_ = 0;
  int refillsBefore_ = 0;  // refuels and repairs of the stints before this one
};
