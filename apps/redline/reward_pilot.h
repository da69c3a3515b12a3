#pragma once
// RewardPilot: what the player of a `redline play` session does with the menu's rewards
// before choosing the next run, through the menu's own buttons. Each menu visit is a
// session of play on the phone, which spans two days: the player takes the day's rewards,
// puts the phone away (the app is paused, the device clock moves on by a day and an hour,
// the app resumes) and takes the next day's before driving. Each later visit also arrives
// a day and an hour on. A day's rewards, in this order: the rating prompt is answered with
// five stars when it is up; a claimable daily bonus is claimed from the calendar (every
// second claim the popup's ad is watched too); then the spin panel is opened (the
// calendar's close does it once per install) and the strip is spun while spins are held
// (one spin bought a visit when none is held and the cash is twice the price), and its
// companion fortune wheel is spun while it holds spins or its free spin is due; every
// second prize is doubled after a rewarded ad, the others are collected (on the first visit
// no ad is watched and every prize is collected). Steps wait on what
// the panels show, with time limits, so a panel that never answers ends that step rather
// than the session.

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
    Bonus,          // open the calendar, claim a claimable slot
    BonusAd,        // the popup's ad is up; wait for its reward
    BonusClose,
    SpinOpen,       // open the spin panel, spin it while spins are held
    SpinWait,       // the strip is moving
    SpinDouble,     // the double's ad is up
    SpinCollect,
    FortuneSpin,    // spin the companion fortune wheel while it may
    FortuneWait,
    FortuneDouble,
    FortuneClose,   // leave both wheels through the panel's back button
    Away,           // the phone put away till the next day
    Rate,
    Done,
  };
  void Go(Step next, double simSeconds);
  bool Waited(double simSeconds, double seconds) const { return simSeconds - since_ >= seconds; }
  // A new player wants to drive: no rewarded ads on the first menu visit.
  bool WatchesAds() const { return visits_ > 1; }
  void StepOnce(double simSeconds);

  Step step_ = Step::Done;
  double since_ = 0;
  int visits_ = 0;
  int dayOfVisit_ = 0;  // 1 on arrival, 2 after the phone was put away
  int sceneHandle_ = -1;
  Ref<GameObject> bonus_, spinWheel_, fortune_, rate_;
  std::string pendingText_;

  int bonusDays_ = 0;
  int bonusCash_ = 0;
  int bonusAds_ = 0;
  std::vector<std::string> spinPrizes_, fortunePrizes_;
  int doubles_ = 0;
  int tryAgains_ = 0;  // tries again in a row after a duck on the fortune wheel
  int spinsBought_ = 0;
  int boughtOnVisit_ = 0;  // the visit of the last bought spin
  std::string rated_;
};
