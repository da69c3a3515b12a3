/*
 * Links a row of buttons to rewarded ads and a coin reward. Start gives each button a listener
 * that calls OnButtonClicked, which requests the ad through ClaimFreeCash and unlocks the next
 * button without waiting for it. GiveReward runs later, from the ad's callback. The last button
 * starts Countdown, which ends by calling ResetRow, the same method that set up the row in Start.
 */
#include "menus/sequential_button_unlocker.h"

#include <string>
#include "ads/ads_manager.h"
#include "core/datasaver.h"
#include "core/saturating.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace {
constexpr int kFallbackReward = 1000;  // for a button past the end of the reward list
}  // namespace

void SequentialButtonUnlocker::Start() {
  adHandler = AdsManager::Instance ? AdsManager::Instance.Get() : FindObjectOfType<AdsManager>();
  ResetRow();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (Button* b = buttons[i].Get()) {
      // The listener looks the row up through a Ref at click time and does nothing if it is gone.
      // The index is captured by value because each button needs its own.
      Ref<SequentialButtonUnlocker> self = this;
      const int index = static_cast<int>(i);
      b->onClick.Add([self, index] {
        if (SequentialButtonUnlocker* row = self.Get()) row->OnButtonClicked(index);
      });
    }
  }
}

void SequentialButtonUnlocker::ResetRow() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i < Dulls.size())
      if (GameObject* dull = Dulls[i].Get()) dull->SetActive(i > 0);
    if (Button* b = buttons[i].Get()) b->interactable = i == 0;
  }
}

void SequentialButtonUnlocker::OnButtonClicked(int index) {
  Debug::Log("Button " + std::to_string(index + 1) + " clicked");
  ClaimFreeCash(index);
  const size_t next = static_cast<size_t>(index) + 1;
  // With five buttons, index 1 unlocks index 2, while index 4 gives next = 5 and falls through to
  // the countdown. The sign test matters because -1 would wrap to next = 0 and unlock the first
  // button.
  if (index >= 0 && next < buttons.size()) {
    if (Button* b = buttons[next].Get()) b->interactable = true;
    if (next < Dulls.size())
      if (GameObject* dull = Dulls[next].Get()) dull->SetActive(false);
    return;
  }
  // The last button stays pressable during the countdown; a second routine would drain the same
  // remainingTime twice as fast.
  if (!countingDown_) StartRoutine(Countdown());
}

void SequentialButtonUnlocker::ClaimFreeCash(int index) {
  AdsManager* ads = adHandler.Get();
  if (!ads) return;
  Ref<SequentialButtonUnlocker> self = this;
  ads->ShowRewardedWithLoading(
      [self, index] {
        if (SequentialButtonUnlocker* row = self.Get()) row->GiveReward(index);
      },
      true);
}

void SequentialButtonUnlocker::GiveReward(int index) {
  // With the default list, index 2 pays 3000 and index 5 pays the fallback of 1000.
  const int amount = index >= 0 && index < static_cast<int>(rewards.size()) ? rewards[static_cast<size_t>(index)] : kFallbackReward;
  if (rewardText) rewardText->text = std::to_string(amount);
  // The sum is made in 64 bits and then clamped, since an int addition could overflow for a large
  // balance.
  if (DATASAVER* wallet = DATASAVER::instance.Get()) wallet->SetCoins(Saturating::Clamp(int64_t{wallet->Coins()} + amount));
  if (GameObject* panel = bonusPanel.Get()) panel->SetActive(true);
}

Routine SequentialButtonUnlocker::Countdown() {
  countingDown_ = true;
  while (remainingTime > 0.0f) {
    remainingTime -= Time::deltaTime;
    co_await NextFrame();
  }
  ResetRow();
  countingDown_ = false;
}

void SequentialButtonUnlocker::describe(TypeBuilder<SequentialButtonUnlocker>& t) {
  using S = SequentialButtonUnlocker;
  t.field("buttons", &S::buttons)
      .field("Dulls", &S::Dulls)
      .field("rewards", &S::rewards)
      .field("adHandler", &S::adHandler)
      .field("bonusPanel", &S::bonusPanel)
      .field("rewardText", &S::rewardText)
      .field("remainingTime", &S::remainingTime)
      .property("countdownRunning", &S::countdownRunning)
      .op("OnButtonClicked", &S::OnButtonClicked)
      .op("ClaimFreeCash", &S::ClaimFreeCash)
      .op("GiveReward", &S::GiveReward)
      .op("ActiveMedban", &S::ActiveMedban)
      .op("DeactiveMedBan", &S::DeactiveMedBan);
}
