#pragma once
// Dailybonus: the seven-slot calendar of the menu scene. One slot at a time is claimable;
// the next opens once a whole day (24 h on the device's local clock) has passed since the
// last claim, and after the seventh claim the cycle starts over. The state lives in the
// stored settings only:
//   never claimed   "Day0" 0, "lastClaimedDay" 0, "LastClaimed" empty: slot 0 claimable;
//   slot i claimed  "Day"+i 1, "lastClaimedDay" i, "clicked" 0: counting down 24 h;
//   a day later     "lastClaimedDay" i + 1, "clicked" 1: slot i + 1 claimable;
//   slot 6 claimed  every "Day" key and "lastClaimedDay" back to 0.
// A span that is negative (the clock was set back) never passes, so nothing pays twice. A
// "LastClaimed" text that cannot be read counts as never claimed: the next slot is due.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class Dailybonus : public Component {
 public:
  static constexpr int kRewards[7] = {1000, 2000, 3000, 4000, 5000, 6000, 7500};
  static constexpr float kDay = 86400.0f;  // seconds

  std::vector<Ref<GameObject>> BtnsToClaimReward;
  std::vector<Ref<GameObject>> CurrentRewardToCollect;
  std::vector<Ref<GameObject>> AlreadyClaimed;
  Ref<GameObject> Bonuspanel;
  Ref<GameObject> BonusPanel;
  Ref<Text> BonusTxt;
  Ref<Text> PanelRemaningTimeTxt;
  std::vector<Ref<GameObject>> BackBtns;
  float RemainingTime = kDay;

  DateTime currentDate;
  DateTime oldDate;  // MinValue when never claimed
  DateTime LastClaimed;
  int CurentReward = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;

  void GetBonus(int i);
  void ActivateRewardPanel();
  void CloseRewardPanel();
  void BackAfterAd();
  void ShowBigBan();
  void HideBigBan();
  void SetBackButtons(bool state);
  void DisplayTime(float timeToDisplay);
  void ClaimedBonusCheck(int x);
  void Enquiry();
  void ClaimedBonusDays();
  void ActiveCollectedOnes();
  void DoubleReward() {}
  void LoadAD() {}
  void back() {}
  void AfterAd();

  // Whether a whole day lies between oldDate and `now`.
  bool SpanPasses(DateTime now) const;

  static void describe(TypeBuilder<Dailybonus>& t);

 private:
  void OpenSlot(int index);
  char timeText_[32] = {};
};
