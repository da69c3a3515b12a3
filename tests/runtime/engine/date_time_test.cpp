/*
 * Checks DateTime from its calendar fields through arithmetic and zone conversion to its 64-bit
 * stored form. A moment is a count of ticks from the start of year 1 plus a kind, and equality
 * looks at the ticks alone, so tests that care about the kind check it separately. Conversions,
 * local binary values and Now depend on the static offset and clock in Device; tests set these
 * first and the fixture resets them around each test. Parameterised suites cover bad parts, day
 * steps and binary round trips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/date_time.h"
#include "platform/engine/device.h"
#include "tests/runtime/engine/date_time_printers.h"
#include "tests/support/param_name.h"

// Beside the enum it prints, where gtest's lookup finds it (not inside the anonymous namespace).
static const char* KindName(DateTimeKind kind) {
  switch (kind) {
    case DateTimeKind::Unspecified: return "Unspecified";
    case DateTimeKind::Utc: return "Utc";
    case DateTimeKind::Local: return "Local";
  }
  // Reached for a number cast to the enum that matches none of its names.
  return "Unknown";
}
static void PrintTo(DateTimeKind kind, std::ostream* os) { *os << KindName(kind); }

namespace {

// Tests change the device's offset and clock, which are static, so both are restored before and
// after.
class DateTimeTest : public testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DateTimeTest, ComponentsOfAMoment) {
  DateTime t(2026, 12, 25, 15, 5, 9, 123);
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 25);
  EXPECT_EQ(t.Hour(), 15);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.Millisecond(), 123);
  EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Friday);
  // 2026 has 365 days and 25 December is 6 days before the last: 365 - 6 = 359.
  EXPECT_EQ(t.DayOfYear(), 359);
  EXPECT_EQ(t.Date(), DateTime(2026, 12, 25));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 15, 5, 9, 123));
  EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);
  // 739,974 whole days since 1 January of year 1, times 864,000,000,000 ticks a day.
  EXPECT_EQ(DateTime(2026, 12, 25).Ticks(), 639'337'536'000'000'000);
}

TEST_F(DateTimeTest, TheEndsOfTheRange) {
  EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
  DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
  // 9999 is not divisible by 4, so its last day is number 365.
  EXPECT_EQ(max.DayOfYear(), 365);
  // The last moment is one tick short of midnight, which would already be year 10000.
  EXPECT_EQ(max.TimeOfDay().Ticks(), TimeSpan::TicksPerDay - 1);
}

// Every day from 1 to 9999 has the day of year, month and day its position implies; this
// walks the cycle boundaries (4, 100, 400 years) the decomposition has to get right.
TEST_F(DateTimeTest, EveryDayOfFourHundredYearsDecomposes) {
  DateTime day(1600, 1, 1);
  // The expected date is counted forward by hand, so it does not depend on the division into
  // cycles being tested.
  int year = 1600, month = 1, dayOfMonth = 1, dayOfYear = 1;
  // Covers 1600 to 2000 inclusive: two century years that are leap years, and 1700, 1800 and 1900,
  // which are not.
  while (year < 2001) {
    // ASSERT ends the test at the first wrong day; otherwise one mistake could be reported for up
    // to 146,463 days.
    ASSERT_EQ(day.Year(), year);
    ASSERT_EQ(day.Month(), month);
    ASSERT_EQ(day.Day(), dayOfMonth);
    ASSERT_EQ(day.DayOfYear(), dayOfYear);
    day = day.AddDays(1);
    ++dayOfYear;
    // The length is asked for before month moves on, so it belongs to the month being left.
    if (++dayOfMonth > DateTime::DaysInMonth(year, month)) {
      dayOfMonth = 1;
      if (++month > 12) {
        month = 1;
        ++year;
        dayOfYear = 1;
      }
    }
  }
}

// One date with a single part out of range; part is the text, name and value, that the exception
// message must contain.
struct BadDate {
  int year, month, day, hour, minute, second;
  const char* part;
};
void PrintTo(const BadDate& d, std::ostream* os) {
  *os << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute << ':' << d.second;
}

class DateTimeRangeTest : public testing::TestWithParam<BadDate> {};

TEST_P(DateTimeRangeTest, OutOfRangePartsThrowNamingThePart) {
  const BadDate& b = GetParam();
  try {
    DateTime(b.year, b.month, b.day, b.hour, b.minute, b.second);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find(b.part), std::string::npos) << e.what();
  }
}

// Both ends of the ranges are tried. 29 February fails in 2026 and also in 1900, a century year
// not divisible by 400, and hour 24 is not taken as the next midnight.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeRangeTest,
                         testing::Values(BadDate{0, 1, 1, 0, 0, 0, "year 0"},
                                         BadDate{10000, 1, 1, 0, 0, 0, "year 10000"},
                                         BadDate{2026, 13, 1, 0, 0, 0, "month 13"},
                                         BadDate{2026, 0, 1, 0, 0, 0, "month 0"},
                                         BadDate{2026, 2, 29, 0, 0, 0, "day 29"},
                                         BadDate{1900, 2, 29, 0, 0, 0, "day 29"},
                                         BadDate{2026, 4, 31, 0, 0, 0, "day 31"},
                                         BadDate{2026, 1, 0, 0, 0, 0, "day 0"},
                                         BadDate{2026, 1, 1, 24, 0, 0, "hour 24"},
                                         BadDate{2026, 1, 1, 0, 60, 0, "minute 60"},
                                         BadDate{2026, 1, 1, 0, 0, -1, "second -1"}),
                         [](const auto& test) {
                           const BadDate& d = test.param;
                           std::string name;
                           // All six parts go into the name because gtest requires the names
                           // within a suite to be unique.
                           for (int part : {d.year, d.month, d.day, d.hour, d.minute, d.second})
                             name += (name.empty() ? "" : "_") + ParamName(part);
                           return name;
                         });

TEST_F(DateTimeTest, TicksAndKindAreChecked) {
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  // MaxTicks itself is valid; this is the first value past it.
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  // Three kinds exist, so 3 fits in the two kind bits but names none of them.
  EXPECT_THROW(DateTime(0, static_cast<DateTimeKind>(3)), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 0, 1000), std::out_of_range);
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2026));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
  EXPECT_THROW(DateTime::DaysInMonth(2026, 13), std::out_of_range);
  EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

struct DayStep {
  DateTime from;
  double days;
  DateTime to;
};
// Reuses the DateTime printer, so a failure shows the start in full precision, followed by the
// step.
void PrintTo(const DayStep& s, std::ostream* os) {
  PrintTo(s.from, os);
  *os << " plus " << s.days << " days";
}

class DateTimeAddDaysTest : public testing::TestWithParam<DayStep> {};

TEST_P(DateTimeAddDaysTest, CrossesMonthAndYearEnds) {
  EXPECT_EQ(GetParam().from.AddDays(GetParam().days), GetParam().to);
}

// Steps into and out of 29 February in both directions, across year ends, and by 366 days over the
// whole of 2024. Fractions become time of day: 1.5 days ends at 12:00, and -0.25 from midnight
// ends at 18:00 the day before.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeAddDaysTest,
    testing::Values(DayStep{DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
                    DayStep{DateTime(2024, 2, 29), 1, DateTime(2024, 3, 1)},
                    DayStep{DateTime(2026, 2, 28), 1, DateTime(2026, 3, 1)},
                    DayStep{DateTime(2000, 2, 28), 1, DateTime(2000, 2, 29)},
                    DayStep{DateTime(1900, 2, 28), 1, DateTime(1900, 3, 1)},
                    DayStep{DateTime(2024, 3, 1), -1, DateTime(2024, 2, 29)},
                    DayStep{DateTime(2026, 4, 30), 1, DateTime(2026, 5, 1)},
                    DayStep{DateTime(2026, 12, 31), 1, DateTime(2027, 1, 1)},
                    DayStep{DateTime(2027, 1, 1), -1, DateTime(2026, 12, 31)},
                    DayStep{DateTime(2024, 1, 1), 366, DateTime(2025, 1, 1)},
                    DayStep{DateTime(2026, 12, 22), 1.5, DateTime(2026, 12, 23, 12, 0, 0)},
                    DayStep{DateTime(2026, 12, 22), -0.25, DateTime(2026, 12, 21, 18, 0, 0)}),
    [](const auto& test) {
      // The step belongs in the name, as 22 December 2026 is a start date twice.
      const DateTime& from = test.param.from;
      return ParamName(from.Year()) + "_" + ParamName(from.Month()) + "_" + ParamName(from.Day()) + "_By_" +
             ParamName(test.param.days);
    });

TEST_F(DateTimeTest, CalendarStepsClampTheDayToTheTargetMonth) {
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1), DateTime(2026, 2, 28));
  EXPECT_EQ(DateTime(2026, 3, 31, 8, 0, 0).AddMonths(-1), DateTime(2026, 2, 28, 8, 0, 0));
  // November plus 14 months: two reach January 2027 and the other twelve January 2028. The 15th
  // exists there, so nothing is clamped.
  EXPECT_EQ(DateTime(2026, 11, 15).AddMonths(14), DateTime(2028, 1, 15));
  // Years clamp as well: 2025 has no 29 February.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
  EXPECT_THROW(DateTime(1, 1, 1).AddMonths(-1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1).AddYears(8000), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticAtTheEndsThrowsInsteadOfOverflowing) {
  DateTime max = DateTime::MaxValue(), min = DateTime::MinValue();
  EXPECT_THROW(max.AddTicks(1), std::out_of_range);
  // Signed overflow is undefined in C++, so the range has to be checked before the ticks are
  // added, not on the sum.
  EXPECT_THROW(max + TimeSpan::MaxValue(), std::out_of_range);
  EXPECT_THROW(min + TimeSpan::MinValue(), std::out_of_range);
  EXPECT_THROW(min - TimeSpan::MinValue(), std::out_of_range);
  EXPECT_THROW(min - TimeSpan(1), std::out_of_range);
  EXPECT_THROW(max.AddSeconds(1), std::out_of_range);
  // Neither this nor infinity fits a 64-bit tick count, and converting such a double to an integer
  // is undefined, so it must be refused while still a double.
  EXPECT_THROW(min.AddDays(-1e300), std::out_of_range);
  EXPECT_THROW(min.AddDays(INFINITY), std::out_of_range);
  // Comparisons with NaN are false, so a check that only asks for too low or too high would let it
  // through.
  EXPECT_THROW(min.AddHours(std::nan("")), std::out_of_range);
  EXPECT_EQ(max - min, TimeSpan(DateTime::MaxTicks));
  // A span may be negative, so the full range can be measured in either direction.
  EXPECT_EQ(min - max, TimeSpan(-DateTime::MaxTicks));
  EXPECT_EQ(max.AddTicks(-DateTime::MaxTicks), min);
  // The whole range in days is representable and lands exactly.
  EXPECT_EQ(min.AddDays(3'652'058), DateTime(9999, 12, 31));
}

TEST_F(DateTimeTest, SubtractionAndComparison) {
  DateTime a(2026, 12, 22, 10, 0, 0), b(2026, 12, 23, 11, 0, 0);
  EXPECT_EQ(b - a, TimeSpan(25, 0, 0));
  EXPECT_EQ(a - b, TimeSpan(-25, 0, 0));
  EXPECT_EQ(a + TimeSpan(25, 0, 0), b);
  EXPECT_EQ(b - TimeSpan(25, 0, 0), a);
  EXPECT_LT(a, b);
  // Kind plays no part in comparison.
  EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Utc),
            DateTime::SpecifyKind(a, DateTimeKind::Local));
  // Fractions of a second survive: 0.5 s becomes 500 ms.
  EXPECT_EQ(a.AddSeconds(0.5).Millisecond(), 500);
  EXPECT_EQ(a.AddMinutes(90).Hour(), 11);
}

TEST_F(DateTimeTest, ConversionsUseTheDeviceOffsetAndClampAtTheEnds) {
  // An offset with a half hour shows that minutes are applied too: 10:00 becomes 15:30.
  Device::utcOffset = TimeSpan(5, 30, 0);
  DateTime utc(2026, 12, 22, 10, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2026, 12, 22, 15, 30, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  // The kind decides: a moment that is already local is not shifted a second time.
  EXPECT_EQ(local.ToLocalTime(), local);
  // Adding 5:30 here would pass the end of the range. Conversion stops at the limit, where
  // ordinary arithmetic throws; the next check does the same at the start.
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
}

// ---- The 64-bit binary form ----

constexpr uint64_t KindBits(int64_t binary) { return static_cast<uint64_t>(binary) >> 62; }
// The ticks fill the low 62 bits. The cast to unsigned keeps the mask independent of the sign, as
// local values are negative.
constexpr int64_t TickBits(int64_t binary) {
  return static_cast<int64_t>(static_cast<uint64_t>(binary) & ((uint64_t{1} << 62) - 1));
}

TEST_F(DateTimeTest, BinaryFormKeepsTheKindInTheTopTwoBits) {
  const int64_t ticks = DateTime(2026, 1, 1).Ticks();
  ASSERT_EQ(ticks, 639'028'224'000'000'000);
  DateTime unspecified(ticks, DateTimeKind::Unspecified), utc(ticks, DateTimeKind::Utc);
  EXPECT_EQ(unspecified.ToBinary(), ticks);
  // The largest tick count, about 3.16e18, is below 2 to the power 62, about 4.61e18, so the kind
  // bit cannot collide with the ticks.
  EXPECT_EQ(utc.ToBinary(), ticks | (int64_t{1} << 62));
  EXPECT_EQ(KindBits(utc.ToBinary()), 1u);

  // Eight hours behind UTC, so the stored ticks are expected to be eight hours more than the local
  // ones.
  Device::utcOffset = TimeSpan(-8, 0, 0);
  int64_t local = DateTime(ticks, DateTimeKind::Local).ToBinary();
  EXPECT_LT(local, 0);  // bit 63 set
  EXPECT_EQ(KindBits(local), 2u);
  EXPECT_EQ(TickBits(local), ticks + 8 * TimeSpan::TicksPerHour);  // the UTC moment
}

class DateTimeBinaryTest : public testing::TestWithParam<DateTimeKind> {};

TEST_P(DateTimeBinaryTest, RoundTripsKeepTicksAndKind) {
  // This suite does not use the DateTimeTest fixture, so it has to reset the device itself, here
  // and at the end.
  Device::Reset();
  Device::utcOffset = TimeSpan(5, 30, 0);
  // Both ends of the range are included, and 03:00 on the first day, which at +5:30 is 21:30 of
  // the day before in UTC and so lies before the first representable moment.
  for (DateTime t : {DateTime(2026, 12, 25, 15, 5, 9, 123), DateTime::MinValue(),
                     DateTime::MaxValue(), DateTime(1, 1, 1, 3, 0, 0)}) {
    DateTime value = DateTime::SpecifyKind(t, GetParam());
    DateTime back = DateTime::FromBinary(value.ToBinary());
    // Ticks and kind are compared one by one because == would overlook a lost kind.
    EXPECT_EQ(back.Ticks(), value.Ticks());
    EXPECT_EQ(back.Kind(), value.Kind());
  }
  Device::Reset();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DateTimeBinaryTest,
                         testing::Values(DateTimeKind::Unspecified, DateTimeKind::Utc,
                                         DateTimeKind::Local),
                         [](const auto& test) { return KindName(test.param); });

TEST_F(DateTimeTest, LocalBinaryValuesMoveWithTheDeviceOffset) {
  Device::utcOffset = TimeSpan(2, 0, 0);
  DateTime local(2026, 12, 22, 10, 0, 0, DateTimeKind::Local);
  int64_t stored = local.ToBinary();
  // 10:00 at +2 was stored as 08:00 UTC; at -3 that reads as 05:00 local.
  Device::utcOffset = TimeSpan(-3, 0, 0);  // the same instant, read elsewhere
  DateTime read = DateTime::FromBinary(stored);
  EXPECT_EQ(read, DateTime(2026, 12, 22, 5, 0, 0));
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  EXPECT_EQ(read.ToUniversalTime(), DateTime(2026, 12, 22, 8, 0, 0));
}

TEST_F(DateTimeTest, LocalMomentsBeforeYearOneInUtcWrapIntoTheTopOfTheTickField) {
  Device::utcOffset = TimeSpan(5, 0, 0);
  DateTime early(1, 1, 1, 2, 0, 0, DateTimeKind::Local);  // 21:00 the day before, in UTC
  int64_t stored = early.ToBinary();
  EXPECT_EQ(KindBits(stored), 2u);
  // 02:00 local less 5 hours is 3 hours below zero. Kept to 62 bits, a negative count wraps to
  // just under 2 to the power 62.
  EXPECT_EQ(TickBits(stored), (int64_t{1} << 62) - 3 * TimeSpan::TicksPerHour);
  // Reading must therefore take a tick field near its top as a small negative count, not as a date
  // beyond the range.
  EXPECT_EQ(DateTime::FromBinary(stored), early);
}

TEST_F(DateTimeTest, FromBinaryRejectsTicksBeyondTheRange) {
  EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
  EXPECT_THROW(DateTime::FromBinary((DateTime::MaxTicks + 1) | (int64_t{1} << 62)),
               std::invalid_argument);
  // A local value wrapped to three days before year one. The three hours in the test above are
  // accepted, but this is further than the device's offset could explain.
  EXPECT_THROW(DateTime::FromBinary(INT64_MIN | ((int64_t{1} << 62) - TimeSpan::TicksPerDay * 3)),
               std::invalid_argument);
}

TEST_F(DateTimeTest, NowFollowsThePinnedDeviceClock) {
  Device::utcOffset = TimeSpan(1, 0, 0);
  // The clock is pinned in local time, so with an offset of one hour UtcNow gives 09:00.
  Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0));
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 22, 10, 0, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 22, 9, 0, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  // Today is Now with the time of day removed, and it stays local.
  EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 22));
  EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
}

}  // namespace
