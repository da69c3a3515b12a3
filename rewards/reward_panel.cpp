/*
 * Pays the popup's ad bonus: the click requests a rewarded ad, whose callback adds the coins,
 * rewrites the shown amount and hides the ad control until the panel is next enabled.
 */
#include "rewards/reward_panel.h"

#include <string>
#include "core/datasaver.h"
#include "rewards/reward_ads.h"

void rewardPanel::OnEnable() {
  if (RewardedButton) RewardedButton->SetActive(true);
}

void rewardPanel::RewardClick() {
  if (!KT_AdsController::Instance) return;
  // The ad can outlast this panel, so the callback tests a Ref instead of using a bare this.
  Ref<rewardPanel> self(this);
  reward_ads::Rewarded([self] {
    if (self) self->giveReward();
  });
}

void rewardPanel::giveReward() {
  // With RewardAmount 100 this adds 300, while the text shows 400: the slot's own 100 is not paid
  // here.
  if (DATASAVER::instance) DATASAVER::instance->SetCoins(DATASAVER::instance->Coins() + 3 * RewardAmount);
  if (RewardText) RewardText->text = std::to_string(4 * RewardAmount);
  if (RewardedButton) RewardedButton->SetActive(false);
}

void rewardPanel::describe(TypeBuilder<rewardPanel>& t) {
  t.field("RewardAmount", &rewardPanel::RewardAmount)
      .field("RewardText", &rewardPanel::RewardText)
      .field("RewardedButton", &rewardPanel::RewardedButton)
      .op("RewardClick", &rewardPanel::RewardClick)
      .op("giveReward", &rewardPanel::giveReward)
      .op("Close", &rewardPanel::Close);
}
