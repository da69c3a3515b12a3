#pragma once
// CheckSpeed: a speed camera on an open-world road. The driven car passing at or above
// `ReqSpeed` km/h is captured (the drive controller's capture panel, with `Reward` coins);
// slower, a too-slow notice follows 0.35 s later. A camera reacts once per 3 s.
//
// States: ready -> contact (Onetime, cool-down of 3 s of game time) -> ready.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class CheckSpeed : public Component {
 public:
  bool Onetime = false;  // in the cool-down
  int ReqSpeed = 80;     // km/h
  int Reward = 200;      // coins

  void OnTriggerEnter(Collider& other) override;
  void AllowAgain();
  void SpeedLowCall();
  // Runs 1 s after a capture; the reward itself is paid by the capture panel.
  void GiveReward() {}
  // The captured speed as the panel shows it: the nearest whole km/h, halves to even.
  static int ShownSpeed(float kmh);

  static constexpr float kCoolDown = 3.0f;  // s
  static void describe(TypeBuilder<CheckSpeed>& t);
};
