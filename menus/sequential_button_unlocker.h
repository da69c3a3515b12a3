#pragma once
// SequentialButtonUnlocker: a row of free-cash buttons. Only the first is available at
// the start; each press plays a rewarded ad (its amount is added when the reward is earned)
// and unlocks the next button at once, earned or not. Pressing the last one starts a
// countdown of `remainingTime` seconds, after which the row returns to its first state.
//
// States: k of n buttons available (1 <= k <= n) -> all available, countdown running ->
// back to 1 available. `remainingTime` is not restored, so a second pass through the whole
// row in the same visit of the scene resets at once.

#include <vector>
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class AdsManager;

class SequentialButtonUnlocker : public Component {
 public:
  std::vector<Ref<Button>> buttons;
  std::vector<Ref<GameObject>> Dulls;  // one lock overlay per button
  std::vector<int> rewards{1000, 2000, 3000, 4000, 5000};
  Ref<AdsManager> adHandler;
  Ref<GameObject> bonusPanel;
  Ref<Text> rewardText;
  float remainingTime = 60.0f;  // seconds

  void Start() override;
  void OnButtonClicked(int index);
  void ClaimFreeCash(int index);
  void GiveReward(int index);
  void ActiveMedban() {}
  void DeactiveMedBan() {}
  bool countdownRunning() const { return countingDown_; }

  static void describe(TypeBuilder<SequentialButtonUnlocker>& t);

 private:
  void ResetRow();
  Routine Countdown();
  bool countingDown_ = false;
};
