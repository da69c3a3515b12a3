#pragma once
// HighwaySession: what the player does in a `redline play` session. On the menu the menu
// pilot taps through the garage, the modes and the scenes; on the highway the autopilot
// drives; on the results page it reads the run's totals and leaves through the results
// page's menu button. Runs cycle through the four highway modes and the day, night and rain
// scenes.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>
#include "apps/redline/autopilot.h"
#include "apps/redline/menu_pilot.h"
#include "apps/redline/open_world_stint.h"
#include "apps/redline/reward_pilot.h"
#include "apps/redline/stall_watch.h"
#include "platform/engine/ref.h"

class KT_GameOverPanel;
class KT_GamePlayHandler;

struct RunRecord {
  int number = 0;
  std::string mode;
  std::string scene;
  std::string car;
  int score = 0;
  float distance = 0;  // km
  int nearMisses = 0;
  int bestCombo = 0;
  float highSpeed = 0;  // s
  float opposite = 0;   // s
  int money = 0;
};

class HighwaySession {
 public:
  HighwaySession(uint32_t seed, std::ostream& out);
  // Before each frame of `frameSeconds`.
  void BeforeFrame(double simSeconds, double frameSeconds);
  // The progress text of the moment, without a newline.
  std::string ProgressLine(double simSeconds) const;
  const std::vector<RunRecord>& Runs() const { return runs_; }
  const RewardPilot& Rewards() const { return rewards_; }
  // The longest stretch of a run spent crawling with health left.
  const Stall& LongestStall() const { return stalls_.Longest(); }
  void PrintRunTable(const RunRecord& run) const;
  // On a terminal the progress line is redrawn in place; a table first clears it.
  void SetLiveLine(bool live) { liveLine_ = live; }
  MenuPilot& Menu() { return menu_; }
  const MenuPilot& Menu() const { return menu_; }
  const OpenWorldStint& OpenWorld() const { return openWorld_; }

 private:
  void OnMenu(double simSeconds);
  void OnHighway(KT_GamePlayHandler& game, double simSeconds);
  // `game`: the scene's drive controller, or null.
  void WatchSpeed(KT_GamePlayHandler* game, double simSeconds, double frameSeconds);
  void RecordRun(KT_GamePlayHandler& game, const KT_GameOverPanel& panel);
  // The scene's active results page, looked up once per scene.
  KT_GameOverPanel* ResultsPanel();

  std::ostream& out_;
  Autopilot pilot_;
  MenuPilot menu_;
  RewardPilot rewards_;
  std::vector<RunRecord> runs_;
  int nextRun_ = 0;
  int menuVisits_ = 0;  // times the menu scene was entered
  double menuSince_ = -1;     // when the menu was first seen, or -1
  double resultsSince_ = -1;  // when the results page was first seen, or -1
  bool leaving_ = false;      // a scene change was asked for
  int lastScene_ = 0;         // handle of the scene seen last; a restart loads a new one
  bool toldGivingUp_ = false;  // the run being given up has been reported
  StallWatch stalls_;
  Ref<KT_GameOverPanel> panel_;  // reset at each scene change
  bool liveLine_ = false;
  // Every other results page leaves for the open world instead of the menu.
  OpenWorldStint openWorld_;
};
