// The daily bonus calendar: the day to the second, the seventh slot and the wrap, the
// clock set back, the countdown label and the popup's triple paid once.
#include <gtest/gtest.h>
#include "platform/engine/button.h"
#include "platform/engine/find.h"
#include "platform/engine/text.h"
#include "rewards/dailybonus.h"
#include "runtime/sandbox/sandboxes.h"
#include "tests/rewards/rewards_fixture.h"

namespace {
constexpr const char* kBonus = R"({"template": "daily_bonus"})";

class DailybonusTest : public RewardsFixture {
 protected:
  // Dereferenced without a check, so StartPanels must have built the calendar first.
  Dailybonus& Bonus() { return *FindObjectOfType<Dailybonus>(true); }
  bool Claimable(int slot) { return Object("DailyBonus/Calendar/Slot" + std::to_string(slot) + "/Claim")->activeSelf(); }
  // Claims through GetBonus directly, not through the button. The clock is set first because the
  // wait for the next slot is counted from the moment of the claim.
  void ClaimAt(int slot, DateTime when) {
    Device::SetClock(when);
    Bonus().GetBonus(slot);
  }
};
}  // namespace

TEST_F(DailybonusTest, TheNextSlotOpensAtTwentyFourHoursToTheSecond) {
  StartPanels(kBonus);
  ASSERT_TRUE(Claimable(0));
  ClaimAt(0, DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local));
  // One second short of 24 hours after the claim; the next setting is exactly 24 hours after it.
  Device::SetClock(DateTime(2026, 12, 23, 9, 59, 59, DateTimeKind::Local));
  Frames(2);
  EXPECT_FALSE(Claimable(1));
  Device::SetClock(DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local));
  Frames(2);
  EXPECT_TRUE(Claimable(1));
  EXPECT_EQ(PlayerPrefs::GetInt("lastClaimedDay"), 1);
}

TEST_F(DailybonusTest, ClockSetBackBeforeTheClaimOpensNothingUntilADayAfterIt) {
  StartPanels(kBonus);
  ClaimAt(0, DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local));
  // Two days before the claim, then almost two years before it: a negative elapsed time must not
  // count as a day passed.
  for (DateTime back : {DateTime(2026, 12, 20, 10, 0, 0, DateTimeKind::Local), DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Local)}) {
    Device::SetClock(back);
    Frames(2);
    EXPECT_FALSE(Claimable(1));
  }
  // The clock still stands in 2025 here, so the new run has to judge a stored claim that lies in
  // its future.
  Relaunch(kBonus);
  EXPECT_FALSE(Claimable(1));
  Device::SetClock(DateTime(2026, 12, 23, 10, 0, 1, DateTimeKind::Local));
  Frames(2);
  EXPECT_TRUE(Claimable(1));
}

TEST_F(DailybonusTest, TheSeventhSlotAfterARestartPays7500AndStartsTheCycleAgain) {
  StartPanels(kBonus);
  DateTime day(2026, 12, 1, 10, 0, 0, DateTimeKind::Local);
  // Claims slots 0 to 5 on 1 to 6 December, moving the clock on a day after each one. The loop
  // leaves it at 7 December 10:00 with slot 6 open and unclaimed.
  for (int slot = 0; slot < 6; ++slot) {
    ClaimAt(slot, day.AddDays(slot));
    Device::SetClock(day.AddDays(slot + 1));
    Frames(2);
    ASSERT_TRUE(Claimable(slot + 1)) << slot;
  }
  Relaunch(kBonus);
  EXPECT_TRUE(ActiveAt("DailyBonus/Calendar")) << "the calendar opens by itself with slot 6 pending";
  EXPECT_TRUE(ActiveAt("DailyBonus/Calendar/Slot6/Claim"));
  // The six earlier claims have already paid, so the seventh is measured as a difference.
  int before = PlayerPrefs::GetInt("Currency");
  Object("DailyBonus/Calendar/Slot6/Claim")->GetComponent<Button>()->Click();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), before + 7500);
  // The seventh claim clears all seven day entries and the last claimed day, which makes slot 0
  // the next to open.
  for (int d = 0; d < 7; ++d) EXPECT_EQ(PlayerPrefs::GetInt("Day" + std::to_string(d)), 0) << d;
  EXPECT_EQ(PlayerPrefs::GetInt("lastClaimedDay"), 0);
  // The button was clicked a few frames after 10:00:00 on 7 December, so the extra second makes
  // sure a full 24 hours have passed.
  Device::SetClock(day.AddDays(7).AddSeconds(1));
  Frames(2);
  EXPECT_TRUE(Claimable(0));
}

TEST_F(DailybonusTest, CountdownLabelShowsHoursMinutesAndSeconds) {
  StartPanels(kBonus);
  // 3661 s is 1 h, 1 min and 1 s. A full day reads 24, not 00, the fraction of 59.5 is cut off
  // rather than rounded, and a time just below zero shows as zero.
  for (auto [seconds, text] : {std::pair{86400.0f, "24:00:00"}, {3661.0f, "01:01:01"}, {59.5f, "00:00:59"}, {-0.01f, "00:00:00"}}) {
    Bonus().DisplayTime(seconds);
    EXPECT_EQ(Object("DailyBonus/Calendar/TimeLeft")->GetComponent<Text>()->text, text) << seconds;
  }
}

TEST_F(DailybonusTest, ThePopupsAdAddsThreeTimesTheSlotOnceEvenWhenTheRewardArrivesTwice) {
  StartPanels(kBonus);
  PlayerPrefs::SetInt("Currency", 0);
  DateTime day(2026, 12, 1, 10, 0, 0, DateTimeKind::Local);
  for (int slot = 0; slot <= 2; ++slot) {
    ClaimAt(slot, day.AddDays(slot));
    Device::SetClock(day.AddDays(slot + 1));
    Frames(2);
  }
  ASSERT_EQ(PlayerPrefs::GetInt("Currency"), 1000 + 2000 + 3000);
  // Set on both networks, so the reward arrives twice whichever of them serves the ad.
  for (const char* net : {"max", "admob"}) Sandboxes::Knobs().Apply(net, "rewarded", "duplicate=yes");
  Object("DailyBonus/Popup/AdButton")->GetComponent<Button>()->Click();
  Seconds(25);
  // The wallet holds the three claims, 6000, plus three times slot 2's 3000. The popup's total
  // covers that slot alone: 3000 + 9000 = 12000.
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 6000 + 9000);
  EXPECT_EQ(Object("DailyBonus/Popup/Total")->GetComponent<Text>()->text, "12000");
  EXPECT_FALSE(Object("DailyBonus/Popup/AdButton")->activeSelf());
}
