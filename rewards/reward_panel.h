#pragma once
// rewardPanel: the daily bonus's reward popup. Its ad control offers one rewarded ad per
// opening; the earned reward adds three times the slot's cash again.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class rewardPanel : public Component {
 public:
  int RewardAmount = 0;
  Ref<Text> RewardText;
  Ref<GameObject> RewardedButton;

  void OnEnable() override;
  void RewardClick();
  void giveReward();
  // The popup's close control.
  void Close() { gameObject->SetActive(false); }

  static void describe(TypeBuilder<rewardPanel>& t);
};
