/*
 * Carries one tile's prize to the SpinManager: entering the trigger registers the tile, and
 * ReadRewardC later copies its type, amount and end display across. The other methods set the
 * shown amount and the tile's place along the strip.
 */
#include "rewards/spin_part.h"

#include <string>
#include "platform/engine/transform.h"
#include "rewards/spin_manager.h"

int SpinPart::ReadRewardC() {
  if (SpinManager* manager = SpinManager::Instance()) {
    manager->Current_rewardtype = TypeOfReward;
    manager->reward_amount = _reward;
    manager->RewardObj = endRewardObj;
    // Comes last because it reads the type and amount just copied; a call before them would show
    // the previous prize.
    manager->CheckForRewtYP();
  }
  return _reward;
}

void SpinPart::SetRewardC(int value) {
  _reward = value;
  if (valueText) valueText->text = std::to_string(value);
}

// Resets y and z to 0: tiles move along x only.
void SpinPart::SetPosition(float v) { transform->SetLocalPosition(Vector3(v, 0.0f, 0.0f)); }
float SpinPart::Pos() const { return transform->LocalPosition().x; }

void SpinPart::OnTriggerEnter2D(Collider2D& other) {
  if (SpinManager* manager = SpinManager::Instance()) manager->currentReward = this;
}

void SpinPart::describe(TypeBuilder<SpinPart>& t) {
  using S = SpinPart;
  t.field("spRend", &S::spRend)
      .field("iconSpRend", &S::iconSpRend)
      .field("valueText", &S::valueText)
      .field("endRewardObj", &S::endRewardObj)
      .field("TypeOfReward", &S::TypeOfReward, RewardTypeNames())
      .field("_reward", &S::_reward)
      .field("rewardType", &S::rewardType, RewardTypeNames())
      .op("SetRewardC", &S::SetRewardC)
      .op("SetPosition", &S::SetPosition);
}
