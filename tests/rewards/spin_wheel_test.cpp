// The spin wheel: refills by interval, the remaining-time text, an unreadable refill stamp,
// and a spin that replays for the same seed through the same contacts.
#include <gtest/gtest.h>
#include <tuple>
#include "platform/engine/button.h"
#include "platform/engine/find.h"
#include "platform/engine/random.h"
#include "platform/engine/text.h"
#include "rewards/spin_manager.h"
#include "runtime/physics2d/physics2d_world.h"
#include "tests/rewards/rewards_fixture.h"

namespace {
constexpr const char* kWheel = R"({"template": "spin_wheel"})";

class SpinWheelTest : public RewardsFixture {
 protected:
  // Dereferenced without a check, so a StartPanels or Relaunch has to come first.
  SpinManager& Manager() { return *FindObjectOfType<SpinManager>(true); }
  int Spins() { return PlayerPrefs::GetInt("SpinCount"); }
};
}  // namespace

TEST_F(SpinWheelTest, ThreeDaysClosedGiveExactlyOneSpinAndTheIntervalRestartsFromNow) {
  StartPanels(kWheel);
  ASSERT_EQ(Spins(), 1);
  Relaunch(kWheel);
  // Three intervals pass, yet the first check adds one spin, 1 to 2, and the second adds none
  // because the refill moved the stamp to the present.
  Device::AdvanceClock(TimeSpan::FromDays(3));
  Manager().CheckForSpinReset();
  Manager().CheckForSpinReset();
  EXPECT_EQ(Spins(), 2);
  EXPECT_EQ(Manager().GetTimeRemainingUntilNextSpin(), "24:00:00");
}

TEST_F(SpinWheelTest, RemainingTimeCountsDownToZeroAndTheClockSetBackAddsNothing) {
  StartPanels(kWheel);
  // Puts back the fraction of a second that the start-up frames added to the clock. 24:00:00 less
  // 1:30:05 then leaves 22:29:55.
  Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local));
  Device::AdvanceClock(TimeSpan(1, 30, 5));
  EXPECT_EQ(Manager().GetTimeRemainingUntilNextSpin(), "22:29:55");
  // The clock now stands well before the last refill, which must not count as an interval passed.
  Device::AdvanceClock(TimeSpan::FromDays(-10));
  Manager().CheckForSpinReset();
  EXPECT_EQ(Spins(), 1);
  // Ten days back and eleven forward leave the clock 25:30:05 past the start, beyond the interval,
  // so the remaining time stops at zero instead of going negative.
  Device::AdvanceClock(TimeSpan::FromDays(11));
  EXPECT_EQ(Manager().GetTimeRemainingUntilNextSpin(), "00:00:00");
  Manager().UpdateTimeRemainingText();
  EXPECT_EQ(Object("SpinWheel/TimeLeft")->GetComponent<Text>()->text, "Next free spin in: 00:00:00");
}

TEST_F(SpinWheelTest, AnUnreadableRefillStampMakesTheRefillDue) {
  StartPanels(kWheel);
  PlayerPrefs::SetString("LastSpinResetTime", "31/31/2026 99:99:99");
  // The bad stamp is already in the store when the new run starts, as it would be after a real
  // relaunch.
  Relaunch(kWheel);
  Manager().CheckForSpinReset();
  EXPECT_EQ(Spins(), 2);
  EXPECT_NE(PlayerPrefs::GetString("LastSpinResetTime"), "31/31/2026 99:99:99") << "the refill wrote a fresh stamp";
}

TEST_F(SpinWheelTest, ASpinReplaysForTheSameSeed) {
  auto spin = [this](uint32_t seed) {
    StartPanels(kWheel);
    // Seeded after the panels are up, so random numbers drawn while the scene loads cannot shift
    // the spin.
    Random::InitState(seed);
    Object("SpinWheel/SpinButton")->GetComponent<Button>()->Click();
    Seconds(4.5);
    EXPECT_TRUE(Object("SpinWheel/RewardPanel")->activeSelf());
    // Collected before the engine is reset, since the manager and the physics world go away with
    // it.
    auto result = std::make_tuple(Manager().currentReward ? Manager().currentReward->gameObject->name : std::string("none"),
                                  Manager().reward_amount, engine->Physics2D().ContactEvents());
    engine.reset();
    ResetGameStatics();
    // Empties the data directory so the second run starts with the same stored spins and stamps as
    // the first; the engine is gone by then and no longer uses the files.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry.path());
    return result;
  };
  auto first = spin(21);
  auto again = spin(21);
  EXPECT_EQ(first, again);
  // Two spins that won nothing and touched nothing would also be equal, so the last two checks ask
  // for a real reward and real contacts.
  EXPECT_NE(std::get<0>(first), "none");
  EXPECT_GT(std::get<2>(first), 10u) << "tiles and pins met the pointer on the way";
}
