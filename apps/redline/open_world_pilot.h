#pragma once
// OpenWorldPilot: a driver for the open world, through the controls a player touches. It
// follows the streets lane by lane and turns at junctions now and then; it brakes for the
// traffic it sees ahead in its lane and for nothing else. On the long straight it runs at
// the speed cameras, mostly fast and sometimes too slowly, and places a ramp now and then.
// It enters a parked car when the enter button shows (some of the time), pays for refuels
// and repairs with cash when it has it and with a rewarded ad otherwise, claims captures
// plainly or multiplied, and accepts or declines mode offers. Its choices come from its
// own seeded generator, so a seed replays the same drive.

#include <cstdint>
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class KT_GamePlayHandler;
class PedalButton;
class OpenWorldTraffic;
class VehicleController;
class Button;
class GameObject;

struct OpenWorldTally {
  int refuels = 0;
  int repairs = 0;
  int captures = 0;
  int captureRewards = 0;  // coins paid for captures
  int tooSlow = 0;
  int swaps = 0;
  int ramps = 0;
  int offersAccepted = 0;
  int offersDeclined = 0;
};

class OpenWorldPilot {
 public:
  explicit OpenWorldPilot(uint32_t seed);
  // Off: it places no ramps and enters no parked cars (a drive through an unchanging world).
  bool worldActions = true;
  // Called once before every frame while the open world runs. True while it is busy with
  // a panel or a swap (the caller then does not leave).
  bool Drive(KT_GamePlayHandler& game);
  // The drive's totals so far, over every stint.
  const OpenWorldTally& Tally() const { return tally_; }
  // A new scene: forget the streets and the car followed.
  void Reset();

 private:
  bool HandlePanels(KT_GamePlayHandler& game);
  bool HandleRefill(KT_GamePlayHandler& game, GameObject* panel, bool repair);
  void HandleOffer(KT_GamePlayHandler& game);
  void HandleCapture(KT_GamePlayHandler& game);
  void MaybeEnterCar(KT_GamePlayHandler& game);
  void MaybeRamp(KT_GamePlayHandler& game, const VehicleController& car);
  void FollowStreet(KT_GamePlayHandler& game, VehicleController& car);
  void PickStreet(Vector3 position, Vector3 forward);
  void ChooseAtJunction(float along);
  float TargetSpeed(Vector3 position) const;
  float TrafficAhead(Vector3 position, Vector3 heading) const;
  static void Hold(PedalButton* button, bool down);
  static void Click(GameObject* object);
  uint32_t Next();
  float Chance() { return static_cast<float>(Next() % 10000) / 10000.0f; }

  OpenWorldTally tally_;
  uint32_t state_;
  Ref<OpenWorldTraffic> streets_;
  Ref<GameObject> car_;   // the car being followed
  int street_ = -1;
  float direction_ = 1.0f;
  float lastAlong_ = 0.0f;
  float straightSpeed_ = 160.0f;  // km/h wanted on the straight this pass
  int stuckFrames_ = 0;
  int reverseFrames_ = 0;
  int offerFrames_ = 0;     // frames the offer has been up
  int captureFrames_ = 0;   // frames the capture panel has been up
  bool offerDecided_ = false;
  bool acceptOffer_ = false;
  bool declinedCar_ = false;  // this time in reach of a parked car was let pass
  int rampCoolDown_ = 0;
  bool claimPending_ = false;  // a capture was claimed and its pay not yet seen
  bool slowShown_ = false;     // the too-slow notice was up last frame
  int refillWait_ = 0;         // frames until the next offer button may be pressed
  bool turnPlanned_ = false;   // a turn is planned at the junction ahead
  float junctionAlong_ = -1.0f;  // where on the street that junction is, m
  float turnedAt_ = -100.0f;     // where on the street the last turn joined it, m
  int waitFrames_ = 0;           // frames stopped behind traffic
  int ignoreTrafficFrames_ = 0;  // frames left of driving on past a car that waits too
};
