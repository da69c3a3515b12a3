/*
 * Checks the simulated device: its settings, its culture and above all its clock, which
 * DateTime::Now and UtcNow read through the UTC offset. The clock has two modes. By default it
 * follows the machine's time plus the offset and any advance; once SetClock pins it, it moves only
 * through Tick and AdvanceClock. All of this is static state, so the fixture resets it around each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/engine/date_time.h"
#include "platform/engine/device.h"
#include "tests/runtime/engine/date_time_printers.h"

namespace {

class DeviceTest : public testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

const DateTime Start(2026, 12, 22, 10, 0, 0);

TEST_F(DeviceTest, ResetRestoresTheDefaults) {
  // Each setting is first moved off its default, so the checks below fail if Reset forgets one.
  Device::systemMemorySize = 1024;
  Device::internetReachability = NetworkReachability::NotReachable;
  Device::utcOffset = TimeSpan(3, 0, 0);
  Device::SetCulture("en-GB");
  Device::SetClock(Start);
  Device::Reset();
  EXPECT_EQ(Device::systemMemorySize, 4096);
  EXPECT_EQ(Device::internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Device::utcOffset, TimeSpan::Zero());
  EXPECT_EQ(Device::Culture().name, "en-US");
  EXPECT_FALSE(Device::IsClockPinned());
}

TEST_F(DeviceTest, APinnedClockMovesOnlyByTicksAndAdvances) {
  Device::SetClock(Start);
  EXPECT_TRUE(Device::IsClockPinned());
  EXPECT_EQ(Device::LocalNow(), Start);
  // A frame is 166,666.67 ticks long. Rounding each one to 166,667 would end 20 ticks late after
  // 60 frames, so the clock has to carry the fraction from frame to frame.
  for (int frame = 0; frame < 60; ++frame) Device::Tick(1.0 / 60);
  EXPECT_EQ(Device::LocalNow(), Start.AddSeconds(1));  // exactly: no rounding drift
  Device::AdvanceClock(TimeSpan(25, 0, 0));            // "clock +25h"
  EXPECT_EQ(Device::LocalNow(), DateTime(2026, 12, 23, 11, 0, 1));
  Device::AdvanceClock(TimeSpan(-2, 0, 0));  // a clock set back
  EXPECT_EQ(Device::LocalNow(), DateTime(2026, 12, 23, 9, 0, 1));
}

TEST_F(DeviceTest, AnHourOfFramesAddsUpToAnHour) {
  Device::SetClock(Start);
  // Over 216,000 frames, rounding per frame would add up to 72,000 ticks, or 7.2 ms.
  for (int frame = 0; frame < 60 * 3600; ++frame) Device::Tick(1.0 / 60);
  EXPECT_EQ(Device::LocalNow(), Start.AddHours(1));
}

TEST_F(DeviceTest, TickIgnoresAmountsThatAreNotRealTime) {
  Device::SetClock(Start);
  for (double bad : {-1.0, 0.0, std::nan(""), double{INFINITY}, -double{INFINITY}})
    Device::Tick(bad);
  EXPECT_EQ(Device::LocalNow(), Start);
}

TEST_F(DeviceTest, SettingTheClockAgainStartsAFreshRealTimeCount) {
  Device::SetClock(Start);
  Device::Tick(0.4);
  // Pinning again must drop the 0.4 seconds already counted, or the second Tick would end at 0.8.
  Device::SetClock(Start);
  Device::Tick(0.4);
  EXPECT_EQ(Device::LocalNow(), Start.AddSeconds(0.4));
}

TEST_F(DeviceTest, ThePinnedClockSaturatesAtTheEndsOfTime) {
  Device::SetClock(DateTime::MaxValue().AddSeconds(-1));
  Device::AdvanceClock(TimeSpan::MaxValue());
  EXPECT_EQ(Device::LocalNow(), DateTime::MaxValue());
  // Far beyond the tick range, and sent twice so that the running total of real time is tested
  // too, not just one step.
  Device::Tick(1e300);
  Device::Tick(1e300);
  EXPECT_EQ(Device::LocalNow(), DateTime::MaxValue());
  // Lands on MinValue at once, so the excess from the earlier ticks was not kept as something to
  // work off first.
  Device::AdvanceClock(TimeSpan::MinValue());
  EXPECT_EQ(Device::LocalNow(), DateTime::MinValue());
  EXPECT_NO_THROW(DateTime::UtcNow());
}

TEST_F(DeviceTest, AUtcMomentPinsTheSameInstantInLocalTime) {
  Device::utcOffset = TimeSpan(-5, 0, 0);
  // 15:00 UTC at -5 hours is 10:00 local, which is Start. The clock is held as local time, so with
  // the later +1 offset UtcNow reads 09:00.
  Device::SetClock(DateTime(2026, 12, 22, 15, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Device::LocalNow(), Start);
  EXPECT_EQ(Device::LocalNow().Kind(), DateTimeKind::Local);
  // Changing the offset afterwards moves UTC, not the pinned local clock.
  Device::utcOffset = TimeSpan(1, 0, 0);
  EXPECT_EQ(DateTime::Now(), Start);
  EXPECT_EQ(DateTime::UtcNow(), Start.AddHours(-1));
}

TEST_F(DeviceTest, OffsetsAreUsedWithinFourteenHours) {
  // One hundred days, since the four-part constructor begins with days. Any value may be assigned
  // to the field; LocalUtcOffset limits it when it is read.
  Device::utcOffset = TimeSpan(100, 0, 0, 0);
  EXPECT_EQ(Device::LocalUtcOffset(), TimeSpan(14, 0, 0));
  Device::utcOffset = TimeSpan::MinValue();
  EXPECT_EQ(Device::LocalUtcOffset(), TimeSpan(-14, 0, 0));
  // At -14 hours the UTC equivalent of this moment would lie past MaxValue, yet the binary round
  // trip must still return it unchanged.
  DateTime local = DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local);
}

// The system clock reads the machine's UTC time plus the offset and any advance; checked
// against the machine's clock read just before and after.
TEST_F(DeviceTest, TheSystemClockFollowsTheMachineWithOffsetAndAdvance) {
  auto machine = [] {
    // Counts in units of 100 nanoseconds, the length of one tick, so the count can be added to
    // 1970-01-01 directly.
    auto since =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
            std::chrono::system_clock::now().time_since_epoch());
    return DateTime(1970, 1, 1).AddTicks(since.count());
  };
  Device::utcOffset = TimeSpan(2, 0, 0);
  Device::AdvanceClock(TimeSpan(1, 0, 0, 0));
  DateTime before = machine();
  DateTime now = Device::LocalNow();
  DateTime after = machine();
  TimeSpan shift(1, 2, 0, 0);
  EXPECT_FALSE(Device::IsClockPinned());
  EXPECT_GE(now, before + shift);
  EXPECT_LE(now, after + shift);
  // Had this hour been added, the reading would lie far above the machine's time plus the shift,
  // which is why only the upper bound is checked again.
  Device::Tick(3600);  // the system clock keeps its own time
  now = Device::LocalNow();
  after = machine();
  EXPECT_LE(now, after + shift);
}

TEST_F(DeviceTest, TheDeviceCultureIsTheCurrentCulture) {
  Device::SetCulture("en-GB");
  EXPECT_EQ(CultureInfo::CurrentCulture().name, "en-GB");
  EXPECT_EQ(Start.ToString(), "22/12/2026 10:00:00");
  EXPECT_THROW(Device::SetCulture("xx-YY"), std::invalid_argument);
  // A refused culture name leaves the previous culture in force.
  EXPECT_EQ(Device::Culture().name, "en-GB");
}

}  // namespace
