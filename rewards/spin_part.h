#pragma once
// SpinPart: one tile of the spin wheel's strip. Its trigger entering the pointer makes it
// the manager's current reward: the prize is whichever tile entered last.

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"
#include "platform/physics2d.h"
#include "rewards/end_reward_object.h"
#include "rewards/reward_type.h"

class SpinPart : public Component {
 public:
  Ref<Image> spRend;
  Ref<Image> iconSpRend;
  Ref<Text> valueText;
  Ref<EndRewardObject> endRewardObj;
  RewardType TypeOfReward = RewardType::Coin;
  int _reward = 0;
  RewardType rewardType = RewardType::Coin;  // picks the end animation

  // Reading copies this tile's prize into the manager and shows it (see SpinManager).
  int ReadRewardC();
  void SetRewardC(int value);
  void SetPosition(float v);
  float Pos() const;

  void OnTriggerEnter2D(Collider2D& other) override;

  static void describe(TypeBuilder<SpinPart>& t);
};
