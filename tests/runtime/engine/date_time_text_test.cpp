/*
 * Checks how a DateTime becomes text and how text becomes a DateTime, under US, British and
 * invariant culture rules. Calls without a culture argument take it from Device, whose culture,
 * UTC offset and clock are shared static state, so tests that depend on those set them first.
 * Writing goes through ToString with standard or custom formats. Reading goes through the lenient
 * Parse or the strict ParseExact, and their Try forms return false where the plain ones throw
 * FormatException. Table-driven suites hold the many single cases, and round trips tie the two
 * directions together.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/culture_info.h"
#include "platform/engine/date_time.h"
#include "platform/engine/device.h"
#include "tests/runtime/engine/date_time_printers.h"
#include "tests/support/param_name.h"

namespace {

const CultureInfo& US() { return CultureInfo::Get("en-US"); }
const CultureInfo& GB() { return CultureInfo::Get("en-GB"); }
const CultureInfo& Inv() { return CultureInfo::InvariantCulture(); }

// Device settings are static and outlive a test, so they are reset on both sides: before, so that
// a test starts from the defaults, and after, so that its culture, offset or clock does not reach
// the next one.
class DateTimeTextTest : public testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

// The parts are picked to tell formats apart. Hour 15 differs between the 12 and 24 hour clocks,
// minute 5 and second 9 show whether padding is applied, and day 25 cannot be taken for a month.
// No kind is given, so the zone specifier K writes nothing for it.
const DateTime Christmas(2026, 12, 25, 15, 5, 9, 123);

TEST_F(DateTimeTextTest, DefaultTextIsShortDateAndLongTimeOfTheCurrentCulture) {
  EXPECT_EQ(Christmas.ToString(), "12/25/2026 3:05:09 PM");
  Device::SetCulture("en-GB");
  EXPECT_EQ(Christmas.ToString(), "25/12/2026 15:05:09");
  Device::SetCulture("InvariantCulture");
  EXPECT_EQ(Christmas.ToString(), "12/25/2026 15:05:09");
  // Hour 0 is written as 12 AM, and the year is padded to four digits while day and month are not.
  EXPECT_EQ(DateTime::MinValue().ToString("G", US()), "1/1/0001 12:00:00 AM");
}

struct ClockFace {
  int hour, minute, second;
  const char* text;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ClockFace& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TwelveHourTest : public testing::TestWithParam<ClockFace> {};

// The culture is passed on each call, so the result does not depend on the device culture. The
// time text gets a fixed date in front because Parse refuses a time alone, as the "10:00:00" case
// of UnparsableTest shows.
TEST_P(TwelveHourTest, WritesAndReadsTheDesignator) {
  const ClockFace& c = GetParam();
  DateTime t(2026, 12, 25, c.hour, c.minute, c.second);
  EXPECT_EQ(t.ToString("T", US()), c.text);
  EXPECT_EQ(DateTime::Parse(std::string("12/25/2026 ") + c.text, US()), t);
}

// The cases sit on both sides of midnight and noon, where the 12 hour clock is easy to get wrong:
// 0:59:59 is 12:59:59 AM, and 12:30:05 stays 12:30:05 PM. The last argument builds test names from
// the text. GoogleTest needs those names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwelveHourTest,
    testing::Values(ClockFace{0, 0, 0, "12:00:00 AM"}, ClockFace{0, 59, 59, "12:59:59 AM"},
                    ClockFace{1, 0, 0, "1:00:00 AM"}, ClockFace{11, 59, 59, "11:59:59 AM"},
                    ClockFace{12, 0, 0, "12:00:00 PM"}, ClockFace{12, 30, 5, "12:30:05 PM"},
                    ClockFace{13, 0, 0, "1:00:00 PM"}, ClockFace{23, 59, 59, "11:59:59 PM"}),
    [](const auto& test) { return ParamName(test.param.text); });

class CultureRoundTripTest : public testing::TestWithParam<const char*> {};

// Written with ToString() and read back with Parse, a moment survives to the second.
TEST_P(CultureRoundTripTest, ParseReadsWhatToStringWrites) {
  Device::SetCulture(GetParam());
  // January 5 and November 3 are valid with day and month swapped, so a culture that wrote one
  // order and read the other would give a wrong moment here instead of an exception. The rest
  // cover a leap day, noon and both ends of the calendar.
  for (DateTime t : {Christmas, DateTime(2024, 2, 29, 0, 0, 1), DateTime(2026, 1, 5, 12, 0, 0),
                     DateTime(2026, 11, 3, 23, 59, 59, 999), DateTime::MinValue(),
                     DateTime(9999, 12, 31, 23, 59, 59)}) {
    DateTime back = DateTime::Parse(t.ToString());
    // The default text carries no fraction, so the expected value drops the ticks below a whole
    // second. For Christmas that is 1,230,000 ticks, and 23:59:59.999 must come back as 23:59:59,
    // not as the next day.
    EXPECT_EQ(back, t.AddTicks(-(t.Ticks() % TimeSpan::TicksPerSecond))) << t.ToString();
    DateTime tried;
    EXPECT_TRUE(DateTime::TryParse(t.ToString(), tried));
    EXPECT_EQ(tried, back);
  }
}

INSTANTIATE_TEST_SUITE_P(Cultures, CultureRoundTripTest,
                         testing::Values("en-US", "en-GB", "InvariantCulture"),
                         [](const auto& test) { return ParamName(test.param); });

TEST_F(DateTimeTextTest, DayAndMonthOrderFollowTheCulture) {
  EXPECT_EQ(DateTime::Parse("5/1/2026", US()), DateTime(2026, 5, 1));
  EXPECT_EQ(DateTime::Parse("5/1/2026", GB()), DateTime(2026, 1, 5));
  EXPECT_EQ(DateTime::Parse("25/12/2026", GB()), DateTime(2026, 12, 25));
  // There is no fallback to the other order: 25 is not a month, so month-first reading fails
  // instead of trying day-first.
  EXPECT_THROW(DateTime::Parse("25/12/2026", US()), FormatException);
  // Year-first text reads the same in every culture.
  EXPECT_EQ(DateTime::Parse("2026-01-05", GB()), DateTime(2026, 1, 5));
  EXPECT_EQ(DateTime::Parse("2026-01-05", US()), DateTime(2026, 1, 5));
}

TEST_F(DateTimeTextTest, UnreadableTextThrowsNamingItAndTryParseGivesMinValue) {
  try {
    // No culture is passed, so this reads with the en-US default that Device::Reset restored,
    // where 25 is refused as a month.
    DateTime::Parse("25/12/2026 10:00:00 AM");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {  // FormatException is one
    EXPECT_NE(std::string(e.what()).find("'25/12/2026 10:00:00 AM'"), std::string::npos);
  }
  // Starts at a value other than MinValue, so the last check proves that a failed TryParse
  // overwrites its output.
  DateTime result = Christmas;
  EXPECT_FALSE(DateTime::TryParse("25/12/2026", result));
  EXPECT_EQ(result, DateTime::MinValue());
}

class UnparsableTest : public testing::TestWithParam<const char*> {};

// Each text goes through both entry points, so that TryParse and Parse cannot drift apart on what
// they accept.
TEST_P(UnparsableTest, IsRefusedInEnUs) {
  DateTime result;
  EXPECT_FALSE(DateTime::TryParse(GetParam(), US(), result));
  EXPECT_THROW(DateTime::Parse(GetParam(), US()), FormatException);
}

// Many of these are one step away from valid text. 2026 is no leap year, so 2/29 fails; hour 13
// cannot stand beside PM; eight fraction digits are one more than a tick can hold; and the date
// separators must match. Midnight on 0001-01-01 at +01:00 is an hour before the earliest moment in
// UTC, so it has no value to convert to.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnparsableTest,
    testing::Values("", "   ", "hello", "12/25", "12/25/", "13/1/2026", "0/1/2026", "2/29/2026",
                    "4/31/2026", "12/25/10000", "12/25/2026 24:00:00", "12/25/2026 23:60:00",
                    "12/25/2026 3:05:60 PM", "12/25/2026 13:05:09 PM", "12/25/2026 3:05:09 XM",
                    "12/25/2026 3:05:09 PM later", "12/25/2026 3",
                    "12/25/2026 3:", "12/25/2026 3:05:09.12345678", "12-25/2026", "12/25/2026T",
                    "12/25/20263:05", "123/1/2026", "2026-12-25 10:00 +15:00", "10:00:00",
                    "0001-01-01T00:00:00+01:00", "\xff\xfe"),
    [](const auto& test) { return ParamName(test.param); });

struct Reading {
  // Becomes the test name as it stands, so it must be unique in the table and hold only letters,
  // digits and underscores. The texts differ mainly in punctuation and would make poor names.
  const char* name;
  const char* text;
  DateTime moment;
};
void PrintTo(const Reading& r, std::ostream* os) {
  *os << '"' << r.text << "\" is ";
  PrintTo(r.moment, os);
}

class LenientParseTest : public testing::TestWithParam<Reading> {};

TEST_P(LenientParseTest, ReadsCommonVariants) {
  EXPECT_EQ(DateTime::Parse(GetParam().text, US()), GetParam().moment) << GetParam().text;
}

// Only the year's place decides the order of a date, whichever separator is used. Two-digit years
// up to 49 fall in the 2000s and those from 50 in the 1900s. Seven fraction digits count single
// ticks, so .1234567 is 1,234,567 ticks. An hour without a designator is read on the 24 hour
// clock.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientParseTest,
    testing::Values(Reading{"SlashedDate", "12/25/2026", DateTime(2026, 12, 25)},
                    Reading{"SpacesAround", "  12/25/2026   3:05:09 PM  ", DateTime(2026, 12, 25, 15, 5, 9)},
                    Reading{"LowerCaseDesignator", "12/25/2026 3:05:09pm", DateTime(2026, 12, 25, 15, 5, 9)},
                    Reading{"NoSeconds", "12/25/2026 3:05 PM", DateTime(2026, 12, 25, 15, 5, 0)},
                    Reading{"TwentyFourHour", "12/25/2026 15:05", DateTime(2026, 12, 25, 15, 5, 0)},
                    Reading{"Midnight", "12/25/2026 0:00:00", DateTime(2026, 12, 25)},
                    Reading{"Fraction", "12/25/2026 3:05:09.5 PM", DateTime(2026, 12, 25, 15, 5, 9, 500)},
                    Reading{"DashedDate", "12-25-2026", DateTime(2026, 12, 25)},
                    Reading{"DottedDate", "12.25.2026", DateTime(2026, 12, 25)},
                    Reading{"TwoDigitYear", "12/25/26", DateTime(2026, 12, 25)},
                    Reading{"Year49Is2049", "1/1/49", DateTime(2049, 1, 1)},
                    Reading{"Year50Is1950", "1/1/50", DateTime(1950, 1, 1)},
                    Reading{"IsoWithT", "2026-12-25T15:05:09", DateTime(2026, 12, 25, 15, 5, 9)},
                    Reading{"YearFirstSevenDigitFraction", "2026-12-25 15:05:09.1234567",
                            DateTime(2026, 12, 25, 15, 5, 9) + TimeSpan(1'234'567)}),
    [](const auto& test) { return std::string(test.param.name); });

// Text with a zone is taken to UTC and then to the device offset. With +2 hours, 15:05:09Z becomes
// 17:05:09, and 3:05:09 PM at -05:00 is 20:05:09 UTC, hence 22:05:09 local. Text without a zone is
// not shifted and stays Unspecified.
TEST_F(DateTimeTextTest, AZoneConvertsToTheDeviceLocalTime) {
  Device::utcOffset = TimeSpan(2, 0, 0);
  DateTime z = DateTime::Parse("2026-12-25T15:05:09Z");
  EXPECT_EQ(z, DateTime(2026, 12, 25, 17, 5, 9));
  EXPECT_EQ(z.Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Parse("12/25/2026 3:05:09 PM -05:00"), DateTime(2026, 12, 25, 22, 5, 9));
  EXPECT_EQ(DateTime::Parse("12/25/2026 3:05:09 PM").Kind(), DateTimeKind::Unspecified);
}

struct Formatting {
  const char* format;
  const char* text;
};
void PrintTo(const Formatting& f, std::ostream* os) { *os << '"' << f.format << "\" writes \"" << f.text << '"'; }

class FormatTest : public testing::TestWithParam<Formatting> {};

TEST_P(FormatTest, WritesTheForm) {
  EXPECT_EQ(Christmas.ToString(GetParam().format, US()), GetParam().text) << GetParam().format;
}

// A single letter names a standard form, so "d" writes the whole short date, while "%d" makes it a
// custom specifier and writes 25. Runs longer than a specifier needs are accepted: HHH still
// writes two digits, whereas yyyyy pads the year to five. Lower-case f keeps trailing zeros and
// upper-case F drops them. Quotes and backslashes turn letters into literal text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTest,
    testing::Values(Formatting{"d", "12/25/2026"}, Formatting{"D", "Friday, December 25, 2026"},
                    Formatting{"t", "3:05 PM"}, Formatting{"T", "3:05:09 PM"},
                    Formatting{"g", "12/25/2026 3:05 PM"}, Formatting{"G", "12/25/2026 3:05:09 PM"},
                    Formatting{"s", "2026-12-25T15:05:09"},
                    Formatting{"o", "2026-12-25T15:05:09.1230000"},
                    Formatting{"yyyy-MM-dd HH:mm:ss.fff", "2026-12-25 15:05:09.123"},
                    Formatting{"yy M d h m s", "26 12 25 3 5 9"},
                    Formatting{"y/MM/dd hh tt t", "26/12/25 03 PM P"}, Formatting{"yyyyy", "02026"},
                    Formatting{"ddd MMM", "Fri Dec"},
                    Formatting{"dddd d MMMM", "Friday 25 December"}, Formatting{"%d", "25"},
                    Formatting{"%h", "3"}, Formatting{"'Day' d \"of\" M", "Day 25 of 12"},
                    Formatting{"\\d\\a\\y d", "day 25"}, Formatting{"HH:mm:ss.FFF", "15:05:09.123"},
                    Formatting{"HH:mm:ss.FFFFFFF", "15:05:09.123"},
                    Formatting{"ss.ffff", "09.1230"}, Formatting{"HHH:mmm", "15:05"},
                    Formatting{"g yyyy", "A.D. 2026"}),
    [](const auto& test) { return ParamName(test.param.format); });

// When F has no digits left to write, the point before it goes too, so a whole second ends in "09"
// and not in "09.".
TEST_F(DateTimeTextTest, TrailingZeroFractionsDropTheirPoint) {
  EXPECT_EQ(DateTime(2026, 12, 25, 15, 5, 9).ToString("HH:mm:ss.FFF"), "15:05:09");
  EXPECT_EQ(DateTime(2026, 12, 25, 15, 5, 9, 500).ToString("ss.FFF"), "09.5");
}

TEST_F(DateTimeTextTest, ZoneSpecifiersFollowKindAndDeviceOffset) {
  // Hours and minutes are both negative because the constructor sums its parts: -3 and +30 would
  // give two and a half hours, not three and a half.
  Device::utcOffset = TimeSpan(-3, -30, 0);
  DateTime local = DateTime::SpecifyKind(Christmas, DateTimeKind::Local);
  DateTime utc = DateTime::SpecifyKind(Christmas, DateTimeKind::Utc);
  EXPECT_EQ(local.ToString("%K"), "-03:30");
  EXPECT_THROW(local.ToString("K"), FormatException);  // one letter names a standard form
  EXPECT_EQ(utc.ToString("HH:mmK"), "15:05Z");
  EXPECT_EQ(Christmas.ToString("HH:mmK"), "15:05");
  EXPECT_EQ(local.ToString("z|zz|zzz"), "-3|-03|-03:30");
  EXPECT_EQ(utc.ToString("zzz"), "+00:00");
  EXPECT_EQ(DateTime::Parse(local.ToString("o")), local);
  // The "o" text of a UTC moment ends in Z, so reading it converts to local time: 15:05:09.123
  // less 3.5 hours is 11:35:09.123. Both values were made from the same clock reading, so local
  // moved by the same amount is the expected result.
  EXPECT_EQ(DateTime::ParseExact(utc.ToString("o"), "o", US()), local.AddHours(-3.5));
}

TEST_F(DateTimeTextTest, MalformedFormatsThrow) {
  // An unknown letter, an unclosed quote, a backslash or percent sign with nothing after it, more
  // than seven fraction digits, and a percent sign followed by another.
  for (const char* format : {"q", "Q", "'open", "yyyy\\", "%", "ffffffff", "%%"}) {
    EXPECT_THROW(Christmas.ToString(format), FormatException) << format;
  }
}

struct Exact {
  const char* name;
  const char* text;
  const char* format;
  DateTime moment;
};
void PrintTo(const Exact& e, std::ostream* os) {
  *os << '"' << e.text << "\" in \"" << e.format << "\" is ";
  PrintTo(e.moment, os);
}

// Formats without a date read today's, so the clock is pinned.
class ParseExactTest : public testing::TestWithParam<Exact> {
 protected:
  // The pinned hour is 8 so that it would show if it leaked: a format without hours must give
  // midnight, as in "09.123" read as 00:00:09.123 on this date.
  void SetUp() override { Device::SetClock(DateTime(2026, 1, 1, 8, 0, 0)); }
  void TearDown() override { Device::Reset(); }
};

TEST_P(ParseExactTest, ReadsTextInTheFormat) {
  const Exact& e = GetParam();
  EXPECT_EQ(DateTime::ParseExact(e.text, e.format, GB()), e.moment) << e.text;
}

// The culture is British, so the standard form "d" reads day first. Names match in any letter
// case, as do the designators, and 12:05 AM is five past midnight. With ss.FFF both the digits and
// the point may be absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseExactTest,
    testing::Values(
        Exact{"YearFirst", "2026-12-25 15:05:09", "yyyy-MM-dd HH:mm:ss", DateTime(2026, 12, 25, 15, 5, 9)},
        Exact{"DayFirst", "25/12/2026", "dd/MM/yyyy", DateTime(2026, 12, 25)},
        Exact{"UnpaddedDayAndMonth", "5/1/2026", "d/M/yyyy", DateTime(2026, 1, 5)},
        Exact{"QuotedLiteral", "20261225T150509", "yyyyMMdd'T'HHmmss", DateTime(2026, 12, 25, 15, 5, 9)},
        Exact{"LowerCasePm", "25/12/2026 03:05 pm", "dd/MM/yyyy hh:mm tt", DateTime(2026, 12, 25, 15, 5, 0)},
        Exact{"TwelveAmIsMidnight", "25/12/2026 12:05 AM", "dd/MM/yyyy hh:mm tt", DateTime(2026, 12, 25, 0, 5, 0)},
        Exact{"DayAndMonthNames", "Friday, 25 December 2026", "dddd, d MMMM yyyy", DateTime(2026, 12, 25)},
        Exact{"AbbreviatedMonthAnyCase", "25 dec 26", "d MMM yy", DateTime(2026, 12, 25)},
        Exact{"StandardShortDate", "25/12/2026", "d", DateTime(2026, 12, 25)},
        Exact{"Milliseconds", "09.123", "ss.fff", DateTime(2026, 1, 1, 0, 0, 9, 123)},
        Exact{"OptionalFractionPresent", "09.1", "ss.FFF", DateTime(2026, 1, 1, 0, 0, 9, 100)},
        Exact{"OptionalFractionAbsent", "09", "ss.FFF", DateTime(2026, 1, 1, 0, 0, 9)}),
    [](const auto& test) { return std::string(test.param.name); });

// With no date part at all, the clock gives the whole date. With month and day but no year, it
// gives only the year. Once a year is given, a missing month and day become 1, not the clock's
// December 22. The time starts from midnight and does not take the clock's 10:00.
TEST_F(DateTimeTextTest, ParseExactDefaultsMissingPartsFromTheClock) {
  Device::SetClock(DateTime(2026, 12, 22, 10, 0, 0));
  EXPECT_EQ(DateTime::ParseExact("15:05", "HH:mm"), DateTime(2026, 12, 22, 15, 5, 0));
  EXPECT_EQ(DateTime::ParseExact("3/7", "M/d"), DateTime(2026, 3, 7));
  EXPECT_EQ(DateTime::ParseExact("1999", "yyyy"), DateTime(1999, 1, 1));
}

TEST_F(DateTimeTextTest, ParseExactIsStrict) {
  // Strict reading takes no short digits, extra space or other separator. December 25, 2026 is a
  // Friday, so a matching date under the wrong weekday name is refused as well. The last two rows
  // have an unusable format, for which TryParseExact also returns false and does not throw.
  const char* bad[][2] = {
      {"5/12/2026", "dd/MM/yyyy"},
      {"25/12/26", "dd/MM/yyyy"},
      {"25/12/2026 ", "dd/MM/yyyy"},
      {"25-12-2026", "dd/MM/yyyy"},
      {"Monday, 25 December 2026", "dddd, d MMMM yyyy"},
      {"13:05 PM", "HH:mm tt"},
      {"25/13/2026", "dd/MM/yyyy"},
      {"09.12", "ss.fff"},
      {"", "yyyy"},
      {"2026", "yyyy'"},
      {"2026", ""},
  };
  for (const auto& [text, format] : bad) {
    DateTime result = Christmas;
    EXPECT_FALSE(DateTime::TryParseExact(text, format, GB(), result)) << text << " / " << format;
    EXPECT_EQ(result, DateTime::MinValue());
    EXPECT_THROW(DateTime::ParseExact(text, format, GB()), FormatException) << text;
  }
}

TEST_F(DateTimeTextTest, EveryCultureReadsItsOwnStandardForms) {
  for (const CultureInfo* c : {&US(), &GB(), &Inv()}) {
    for (const char* format : {"d", "D", "t", "T", "f", "F", "g", "G", "s", "o", "u"}) {
      std::string text = Christmas.ToString(format, *c);
      DateTime back = DateTime::ParseExact(text, format, *c);
      // The texts are compared, not the moments, because most of these forms lose something: "t"
      // drops the date and the seconds, and "d" drops the time. What must hold is that reading a
      // form and writing it again gives the same text.
      EXPECT_EQ(back.ToString(format, *c), text) << c->name << " " << format;
    }
  }
}

}  // namespace
