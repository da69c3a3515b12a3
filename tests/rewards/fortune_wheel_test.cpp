// The fortune wheel: the step count, the target angle and the sector it rests on through
// the contacts, and the free-spin timer.
#include <gtest/gtest.h>
#include <set>
#include "platform/engine/find.h"
#include "platform/engine/text.h"
#include "rewards/fortune_wheel.h"
#include "rewards/fortune_wheel_config.h"
#include "rewards/timer_for_spin.h"
#include "tests/rewards/rewards_fixture.h"

namespace {
constexpr const char* kWheel = R"({"template": "fortune_wheel"})";

class FortuneWheelTest : public RewardsFixture {
 protected:
  // Dereferenced without a check, so StartPanels has to run first.
  FortuneWheel& Wheel() { return *FindObjectOfType<FortuneWheel>(true); }
  std::string TimerText() { return Object("FortuneWheel/TimerText")->GetComponent<Text>()->text; }
};
}  // namespace

TEST_F(FortuneWheelTest, StepCountIsNeverZeroAtFirstAndNeverTheSameTwiceInARow) {
  StartPanels(kWheel);
  std::set<int> seen;
  // Nothing is stored yet and the missing key reads as 0. The first draw is compared with that 0,
  // which is why it can never be 0 itself.
  int last = PlayerPrefs::GetInt("RadomValue");
  ASSERT_EQ(last, 0);
  for (int i = 0; i < 300; ++i) {
    int a = Wheel().RandomNumberRange();
    ASSERT_NE(a, last) << i;
    ASSERT_GE(a, 0);
    ASSERT_LE(a, 10);
    // Each draw is stored at once, as the next one is checked against the stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("RadomValue"), a);
    seen.insert(a);
    last = a;
  }
  // The range 0 to 10 holds 11 values, and 300 draws are plenty to meet every one.
  EXPECT_EQ(seen.size(), 11u);
}

TEST_F(FortuneWheelTest, TargetAngle855RestsAt135OnTheSectorThePointerTouched) {
  StartPanels(kWheel);
  // 45 * 3 + 2 * 360 = 855 degrees: two full turns and then 135, which is sector 3 at 45 degrees a
  // sector.
  Wheel().StartRoutine(Wheel().RotateWheel(2.0f, 45.0f * 3 + 2 * 360.0f));
  // The rotation lasts 2 s; the rest lets the wheel settle before the angle and the contact are
  // read.
  Seconds(2.2);
  EXPECT_NEAR(Wheel().WheelAngle(), 135.0f, 1e-3f);
  EXPECT_EQ(Wheel().SelectedReward(), 3);
  Seconds(2.5);
  EXPECT_EQ(Object("FortuneWheel/RewardPanel/Text")->GetComponent<Text>()->text, "DUCK");
}

TEST_F(FortuneWheelTest, SectorFourPays3000AfterTheParticlesAndTheDoubleAddsAsMuchAgain) {
  StartPanels(kWheel);
  PlayerPrefs::SetInt("Currency", 50);
  // 540 degrees is one full turn and 180 more, which is sector 4.
  Wheel().StartRoutine(Wheel().RotateWheel(2.0f, 45.0f * 4 + 360.0f));
  Seconds(2.1);
  ASSERT_EQ(Wheel().SelectedReward(), 4);
  EXPECT_EQ(Object("FortuneWheel/Selected")->GetComponent<Text>()->text, "3,000") << "the live label follows the contacts";
  Seconds(1.5);
  EXPECT_EQ(Object("FortuneWheel/Coins")->GetComponent<Text>()->text, "3,050") << "the readout counts up first";
  // The label already shows 3,050 at 3.6 s, but the stored currency changes only later, within the
  // next second.
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 50);
  Seconds(1.0);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 3050);
  // Adds the 3000 once more, 3050 + 3000 = 6050, while the panel shows the doubled prize without
  // the 50 held before.
  Wheel()._2xReward();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 6050);
  EXPECT_EQ(Object("FortuneWheel/RewardPanel/Text")->GetComponent<Text>()->text, "6000");
}

TEST_F(FortuneWheelTest, TimerShowsTheHourLeftAndTheFreeSpinAtTwentyFourHours) {
  StartPanels(kWheel);
  // The frame's tick of the clock lands it on 10:00:00, 23 h after the stamp.
  Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local).AddMilliseconds(-1000.0 / 60.0));
  // The stamp is replaced while the timer is inactive, so that switching it on again makes it
  // start from the new text.
  Object("FortuneWheel/Timer")->SetActive(false);
  PlayerPrefs::SetString("TIMER_KEY", "12/21/2026 11:00:00 AM");
  Object("FortuneWheel/Timer")->SetActive(true);
  Frames(1);
  EXPECT_EQ(TimerText(), "Next Free Spin: 1:00:00");
  // Exactly 24 hours after the stamp: the spin becomes due and the timer object switches itself
  // off.
  Device::SetClock(DateTime(2026, 12, 22, 11, 0, 0, DateTimeKind::Local));
  Frames(1);
  EXPECT_EQ(TimerText(), "One Free Spin Available");
  EXPECT_TRUE(TimerForSpin::isSpinActivated);
  EXPECT_FALSE(Object("FortuneWheel/Timer")->activeSelf());
}

TEST_F(FortuneWheelTest, AnUnreadableTimerTextMakesTheFreeSpinDueAtOnce) {
  StartPanels(kWheel);
  // Off and on again around the write, so the timer starts from the bad text and not from the one
  // it had at launch.
  Object("FortuneWheel/Timer")->SetActive(false);
  PlayerPrefs::SetString("TIMER_KEY", "yesterday-ish");
  Object("FortuneWheel/Timer")->SetActive(true);
  Frames(1);
  EXPECT_EQ(TimerText(), "One Free Spin Available");
  EXPECT_TRUE(TimerForSpin::isSpinActivated);
}
