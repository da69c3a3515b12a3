#pragma once
// RewardPilot: what the player of a `redline play` session does with the menu's rewards
// before choosing the next run. Each menu visit after the first moves the device clock on
// by a day and an hour (the player comes back the next day); then, in this order (the
// first visit only claims the bonus: the player wants to drive), it
// claims the daily bonus when a slot is claimable (every second claim it also watches the
// popup's ad), spins the spin wheel while it holds spins (buying one a visit when it holds
// none and has twice the price), opens the fortune wheel and
// spins it when it holds spins or its free spin is due, collecting each prize or (every
// second prize) doubling it after a rewarded ad, and answers the rating prompt with five
// stars when it is up. Steps wait on what the panels show, with time limits, so a panel
// that never answers ends that step rather than the session.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>
#include "platform/engine/ref.h"

class GameObject;

class RewardPilot {
 public:
  // Once per frame while the menu is up; true while the pilot is still busy there.
  bool OnMenu(double simSeconds);
  void Summary(std::ostream& out) const;

 private:
  enum class Step {
    Arrive,         // a new visit: move the clock, find the panels
    Bonus,          // claim a claimable slot
    BonusAd,        // the popup's ad is up; wait for its reward
    BonusClose,
    SpinOpen,       // open the spin wheel if spins are held
    SpinWait,       // the strip is moving
    SpinDouble,     // the double's ad is up
    SpinCollect,
    FortuneOpen,    // open the fortune wheel, let its timer look
    FortuneSpin,
    FortuneWait,
    FortuneDouble,
    FortuneClose,
    Rate,
    Done,
  };
  void Go(Step next, double simSeconds);
  bool Waited(double simSeconds, double seconds) const { return simSeconds - since_ >= seconds; }
  void StepOnce(double simSeconds);

  Step step_ = Step::Done;
  double since_ = 0;
  int visits_ = 0;
  int sceneHandle_ = -1;
  Ref<GameObject> bonus_, spinWheel_, fortune_, rate_;
  std::string pendingText_;

  int bonusDays_ = 0;
  int bonusCash_ = 0;
  int bonusAds_ = 0;
  std::vector<std::string> spinPrizes_, fortunePrizes_;
  int doubles_ = 0;
  int spinsBought_ = 0;
  int boughtOnVisit_ = 0;  // the visit of the last bought spin
  std::string rated_;
};
