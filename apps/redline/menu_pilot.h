#pragma once
// MenuPilot: what the player of a `redline play` session does in the menu scene, through
// the menu's own buttons and fields. It taps through the first-run flow (daily reward, spin
// wheel, profile name), opens the garage, buys the cheapest car the cash allows, now and then
// tries a locked car after a rewarded ad, otherwise pages to one of its cars and selects it,
// then taps the run's mode and scene. One tap at most every kTapGap seconds, as a player's
// thumb; the menu never sees a selection key written from outside.

#include <functional>
#include <string>
#include "platform/engine/ref.h"

class GameObject;
class KT_MainMenuHandler;

class MenuPilot {
 public:
  static constexpr double kTapGap = 0.5;       // s between two taps
  static constexpr double kAdPatience = 20.0;  // s a try-now ad may take before giving up on it
  static constexpr int kTryEvery = 5;          // every fifth run tries a locked car when one is left

  // Called once per menu frame before the pilot's own taps (daily rewards, wheels and
  // other menu pastimes); returns true when it acted this frame, which uses up the tap.
  std::function<bool(double simSeconds)> idleActions;

  // Before each frame while the menu scene is up. `run` is the number of the next run
  // (0-based), `mode` the Mode value and `scene` the build index it is to be played in.
  // True once a scene button was tapped and the loading screen is on its way.
  bool Frame(double simSeconds, int run, int mode, int scene);
  // A new visit of the menu (a new scene).
  void NewVisit();

  int Purchases() const { return purchases_; }
  long long Spent() const { return spent_; }
  int CarsOwned() const { return carsOwned_; }
  int Trials() const { return trials_; }
  // Scene buttons tapped: each run starts from one.
  int ScenesChosen() const { return scenesChosen_; }
  // One line about the last thing the pilot did, for the log of a session.
  const std::string& LastAction() const { return lastAction_; }

 private:
  enum class Plan { None, Buy, TryNow, Select };
  bool Overlay();
  bool Garage(KT_MainMenuHandler& menu, int run);
  void Choose(KT_MainMenuHandler& menu, int run, double simSeconds);
  bool Tap(const std::string& path);
  bool OwnedOrFree(const KT_MainMenuHandler& menu, int index) const;
  void CountOwned(const KT_MainMenuHandler& menu);

  double lastTap_ = -1e9;
  Plan plan_ = Plan::None;
  int target_ = 0;
  double triedAt_ = -1;  // when the try-now button was tapped in this visit, or -1
  bool triedThisVisit_ = false;
  int modeTries_ = 0;
  int purchases_ = 0;
  long long spent_ = 0;
  int carsOwned_ = 0;
  int trials_ = 0;
  int scenesChosen_ = 0;
  std::string lastAction_;
};
