/*
 * Runs a daily reward cycle that is kept in the stored settings, with the scene objects only
 * reflecting it. Start restores oldDate and the countdown; Enquiry, which also runs on each fixed
 * step, then opens the next slot once SpanPasses holds. GetBonus records the claim, restarts the
 * day and pays the coins, and it sets Clicked to 0 so that Enquiry can advance LastClaimedDay one
 * more time. RemainingTime drives the countdown text, while what is due is decided from oldDate.
 */
#include "rewards/dailybonus.h"

#include <cmath>
#include <cstdio>
#include <string>
#include "core/datasaver.h"
#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "rewards/reward_ads.h"
#include "rewards/reward_panel.h"
#include "rewards/reward_stamp.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
// An index outside the list is ignored, so a list with fewer than seven entries just leaves that
// slot without its visual.
void SetActiveAt(const std::vector<Ref<GameObject>>& list, int index, bool active) {
  if (index >= 0 && index < static_cast<int>(list.size())) SetActive(list[static_cast<size_t>(index)], active);
}
}  // namespace

// The bound is inclusive: a claim made at 09:00 passes at 09:00 the next day, but not at 08:59.
bool Dailybonus::SpanPasses(DateTime now) const {
  return (now - oldDate) >= TimeSpan::FromTicks(TimeSpan::TicksPerDay);
}

void Dailybonus::Start() {
  float passed = PlayerPrefs::GetFloat(PrefKeys::Timepassed, 0.0f);
  Debug::Log(std::to_string(RemainingTime));
  Debug::Log(std::to_string(passed));
  // Timepassed holds the seconds since the last claim as Enquiry last wrote them, so a stored 3600
  // turns the default 86400 into 82800.
  RemainingTime -= passed;
  std::string last = PlayerPrefs::GetString(PrefKeys::LastClaimed, "");
  // A stamp that cannot be read becomes MinValue, which makes the span long enough for SpanPasses
  // to hold.
  if (!last.empty()) oldDate = RewardStamp::Read(last, DateTime::Now()).value_or(DateTime::MinValue());
  // This has to come before Enquiry and ClaimedBonusDays, because OpenSlot hides the back buttons
  // again when a slot is due.
  SetBackButtons(true);
  Enquiry();
  ClaimedBonusDays();
  ActiveCollectedOnes();
}

void Dailybonus::FixedUpdate() { Enquiry(); }

void Dailybonus::OpenSlot(int index) {
  SetActiveAt(BtnsToClaimReward, index, true);
  SetActiveAt(CurrentRewardToCollect, index, true);
  SetBackButtons(false);
}

void Dailybonus::Enquiry() {
  currentDate = DateTime::Now();
  TimeSpan span = currentDate - oldDate;
  if (RemainingTime > 0.0f) {
    RemainingTime -= Time::deltaTime;
    PlayerPrefs::SetFloat(PrefKeys::Timepassed, static_cast<float>(span.TotalSeconds()));
    DisplayTime(RemainingTime);
  }
  // A stored 1 for day 0 means a cycle is under way and the next slot must be worked out;
  // otherwise the first slot is still to be claimed.
  if (PlayerPrefs::GetInt(PrefKeys::Day(0), 0) == 1) {
    if (!SpanPasses(currentDate)) return;
    RemainingTime = 0.0f;
    // Clicked is 1 once the day has been advanced, which keeps later ticks from raising it again.
    // After slot 2 is claimed LastClaimedDay is 2; a day later it becomes 3, slot 3 opens, and the
    // following ticks return here.
    if (PlayerPrefs::GetInt(PrefKeys::Clicked, 0) == 1) return;
    int day = PlayerPrefs::GetInt(PrefKeys::LastClaimedDay, 0) + 1;
    PlayerPrefs::SetInt(PrefKeys::LastClaimedDay, day);
    if (day <= 6) OpenSlot(day);
    PlayerPrefs::SetInt(PrefKeys::Clicked, 1);
  } else if (SpanPasses(currentDate)) {
    OpenSlot(PlayerPrefs::GetInt(PrefKeys::LastClaimedDay, 0));
  }
}

// After a restart with Clicked still 1, Enquiry returns without opening the slot that is due, so
// this opens the stored day itself. It runs after Enquiry, which may just have raised that day.
void Dailybonus::ClaimedBonusDays() {
  int day = PlayerPrefs::GetInt(PrefKeys::LastClaimedDay, 0);
  if (day > 6 || !SpanPasses(DateTime::Now())) return;
  OpenSlot(day);
  SetActive(Bonuspanel, true);
  reward_ads::ShowBigBanner();
  if (PanelRemaningTimeTxt) PanelRemaningTimeTxt->gameObject->SetActive(false);
}

void Dailybonus::ActiveCollectedOnes() {
  for (int i = 0; i < 7; ++i)
    if (PlayerPrefs::GetInt(PrefKeys::Day(i), 0) == 1) SetActiveAt(AlreadyClaimed, i, true);
}

void Dailybonus::GetBonus(int i) {
  PlayerPrefs::SetInt(PrefKeys::Day(i), 1);
  SetActiveAt(CurrentRewardToCollect, i, false);
  SetActiveAt(AlreadyClaimed, i, true);
  CurentReward = i;
  PlayerPrefs::SetInt(PrefKeys::Clicked, 0);
  LastClaimed = DateTime::Now();
  PlayerPrefs::SetString(PrefKeys::LastClaimed, RewardStamp::Write(LastClaimed));
  if (PanelRemaningTimeTxt) PanelRemaningTimeTxt->gameObject->SetActive(true);
  RemainingTime = kDay;
  SetBackButtons(true);
  // Enquiry raised LastClaimedDay to 6 when it opened the last slot, so claiming slot 6 lands here
  // and clears the cycle, including the Day key set above.
  if (PlayerPrefs::GetInt(PrefKeys::LastClaimedDay, 0) >= 6) {
    PlayerPrefs::SetInt(PrefKeys::LastClaimedDay, 0);
    for (int d = 0; d < 7; ++d) PlayerPrefs::SetInt(PrefKeys::Day(d), 0);
  } else {
    PlayerPrefs::SetInt(PrefKeys::LastClaimedDay, i);
  }
  // Moving oldDate to now makes SpanPasses fail, so the next FixedUpdate does not open another
  // slot at once.
  ClaimedBonusCheck(i);
  // Guards the kRewards lookup, whose valid indices are 0 to 6.
  if (i < 0 || i > 6) return;
  int amount = kRewards[i];
  if (BonusPanel) {
    // The amount is set before activation so that it is in place when the panel appears.
    if (auto* popup = BonusPanel->GetComponent<rewardPanel>()) popup->RewardAmount = amount;
    BonusPanel->SetActive(true);
  }
  ShowBigBan();
  if (BonusTxt) BonusTxt->text = std::to_string(amount);
  if (DATASAVER::instance) DATASAVER::instance->SetCoins(DATASAVER::instance->Coins() + amount);
}

void Dailybonus::ClaimedBonusCheck(int x) {
  oldDate = DateTime::Now();
  SetActiveAt(BtnsToClaimReward, x, false);
}

void Dailybonus::ActivateRewardPanel() {
  SetActive(Bonuspanel, true);
  reward_ads::ShowBigBanner();
  if (PanelRemaningTimeTxt) PanelRemaningTimeTxt->gameObject->SetActive(false);
}

void Dailybonus::CloseRewardPanel() {
  SetActive(Bonuspanel, false);
  reward_ads::HideBigBanner();
}

void Dailybonus::BackAfterAd() { CloseRewardPanel(); }
void Dailybonus::ShowBigBan() { reward_ads::ShowBigBanner(); }
void Dailybonus::HideBigBan() { reward_ads::HideBigBanner(); }

void Dailybonus::SetBackButtons(bool state) {
  for (const auto& b : BackBtns) SetActive(b, state);
}

// Hours wrap at 48 rather than 24, so a full day prints as 24:00:00; 3725 seconds prints as
// 01:02:05.
void Dailybonus::DisplayTime(float timeToDisplay) {
  if (!PanelRemaningTimeTxt) return;
  // A countdown that stepped past zero shows zero.
  double t = std::max(0.0, static_cast<double>(timeToDisplay));
  int hours = static_cast<int>(std::floor(std::fmod(t / 3600.0, 48.0)));
  int minutes = static_cast<int>(std::floor(std::fmod(t / 60.0, 60.0)));
  int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  std::snprintf(timeText_, sizeof timeText_, "%02d:%02d:%02d", hours, minutes, seconds);
  PanelRemaningTimeTxt->text.assign(timeText_);
}

void Dailybonus::AfterAd() {
  if (BonusTxt) BonusTxt->text = std::to_string(CurentReward * 2);
}

void Dailybonus::OnApplicationQuit() {
  PlayerPrefs::SetString(PrefKeys::LeaveTimeData, std::to_string(DateTime::Now().ToBinary()));
}

void Dailybonus::describe(TypeBuilder<Dailybonus>& t) {
  using D = Dailybonus;
  t.field("BtnsToClaimReward", &D::BtnsToClaimReward)
      .field("CurrentRewardToCollect", &D::CurrentRewardToCollect)
      .field("AlreadyClaimed", &D::AlreadyClaimed)
      .field("Bonuspanel", &D::Bonuspanel)
      .field("BonusPanel", &D::BonusPanel)
      .field("BonusTxt", &D::BonusTxt)
      .field("PanelRemaningTimeTxt", &D::PanelRemaningTimeTxt)
      .field("BackBtns", &D::BackBtns)
      .field("RemainingTime", &D::RemainingTime)
      .field("CurentReward", &D::CurentReward)
      .op("GetBonus", &D::GetBonus)
      .op("ActivateRewardPanel", &D::ActivateRewardPanel)
      .op("CloseRewardPanel", &D::CloseRewardPanel)
      .op("BackAfterAd", &D::BackAfterAd)
      .op("ShowBigBan", &D::ShowBigBan)
      .op("HideBigBan", &D::HideBigBan)
      .op("SetBackButtons", &D::SetBackButtons)
      .op("DisplayTime", &D::DisplayTime)
      .op("ClaimedBonusCheck", &D::ClaimedBonusCheck)
      .op("Enquiry", &D::Enquiry)
      .op("ClaimedBonusDays", &D::ClaimedBonusDays)
      .op("ActiveCollectedOnes", &D::ActiveCollectedOnes)
      .op("DoubleReward", &D::DoubleReward)
      .op("LoadAD", &D::LoadAD)
      .op("back", &D::back)
      .op("AfterAd", &D::AfterAd);
}
