/*
 * Checks the tick-based time span: building it from units, splitting it into parts, arithmetic at
 * the ends of its range, and its text forms. A span is a signed count of 100 nanosecond ticks, and
 * the other values are derived from that count. Results beyond the range throw and do not wrap.
 * ToString writes a fixed form that keeps the sign, while Format follows a custom pattern that has
 * none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/time_span.h"
#include "tests/runtime/engine/date_time_printers.h"
#include "tests/support/param_name.h"

namespace {

// Rounding is needed because a product such as 0.1 seconds times the tick rate need not be exact
// in binary, and cutting it off could lose a tick. Halves go away from zero, so equal amounts of
// either sign stay mirror images.
TEST(TimeSpanTest, FromUnitsRoundsToTheNearestTick) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);   // 0.1 is just below in binary
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);  // half a tick, away from zero
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00005).Ticks(), -1);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
  EXPECT_EQ(TimeSpan::FromHours(25), TimeSpan(1, 1, 0, 0));
  EXPECT_EQ(TimeSpan::FromDays(-0.5), TimeSpan(-12, 0, 0));
}

TEST(TimeSpanTest, FromUnitsRejectsNaNAndValuesBeyondTheTickRange) {
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromHours(-INFINITY), std::overflow_error);
  // The range ends at 922337203685477.5807 ms.
  EXPECT_NO_THROW(TimeSpan::FromMilliseconds(922'337'203'685'477.0));
  // Doubles of this size are 0.125 apart, so both whole numbers are exact and lie on either side
  // of the limit.
  EXPECT_THROW(TimeSpan::FromMilliseconds(922'337'203'685'478.0), std::overflow_error);
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroAndKeepTheSign) {
  TimeSpan t(-1, -2, -3, -4, -5);
  EXPECT_EQ(t.Days(), -1);
  EXPECT_EQ(t.Hours(), -2);
  EXPECT_EQ(t.Minutes(), -3);
  EXPECT_EQ(t.Seconds(), -4);
  EXPECT_EQ(t.Milliseconds(), -5);
  // This is 7199.5 seconds, or 1:59:59.5. The parts cut off, so Hours is 1 although TotalHours is
  // almost 2.
  TimeSpan almostTwoHours = TimeSpan::FromSeconds(2 * 3600 - 0.5);
  EXPECT_EQ(almostTwoHours.Hours(), 1);
  EXPECT_EQ(almostTwoHours.Minutes(), 59);
  EXPECT_DOUBLE_EQ(almostTwoHours.TotalHours(), 2 - 0.5 / 3600);
  EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 0, -90).TotalMinutes(), -1.5);
}

TEST(TimeSpanTest, ConstructorRejectsTotalsBeyondTheRange) {
  // The range ends a little past 10,675,199 days. The constructor reports this as out_of_range,
  // whereas the From methods and the operators use overflow_error.
  EXPECT_THROW(TimeSpan(20'000'000, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(TimeSpan(-20'000'000, 0, 0, 0), std::out_of_range);
  // Components of mixed sign are summed, not validated one by one.
  EXPECT_EQ(TimeSpan(1, -1, 0), TimeSpan(0, 59, 0));
}

TEST(TimeSpanTest, ArithmeticThrowsInsteadOfWrapping) {
  TimeSpan tick(1);
  EXPECT_THROW(TimeSpan::MaxValue() + tick, std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue() - tick, std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue() + TimeSpan::MinValue(), std::overflow_error);
  // The negative end reaches one tick further than the positive one, so MinValue has no positive
  // counterpart. For the same reason the two ends add up to -1 tick.
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::MinValue(), TimeSpan(-1));
  EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
  EXPECT_LT(TimeSpan(-5), TimeSpan::Zero());
}

struct TextCase {
  TimeSpan span;
  const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TimeSpanToStringTest : public testing::TestWithParam<TextCase> {};

TEST_P(TimeSpanToStringTest, WritesTheConstantForm) {
  EXPECT_EQ(GetParam().span.ToString(), GetParam().text);
}

// Days appear only when they are not zero, and the fraction, always seven digits, only when there
// is one. A single minus sign stands for the whole span. MinValue has to be written without
// negating it first, since that would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSpanToStringTest,
    testing::Values(TextCase{TimeSpan::Zero(), "00:00:00"},
                    TextCase{TimeSpan(23, 59, 59), "23:59:59"},
                    TextCase{TimeSpan(1, 12, 0, 0), "1.12:00:00"},
                    TextCase{TimeSpan(0, 0, 0, 1, 500), "00:00:01.5000000"},
                    TextCase{TimeSpan(1), "00:00:00.0000001"},
                    TextCase{-TimeSpan(1, 2, 3, 4, 5), "-1.02:03:04.0050000"},
                    TextCase{TimeSpan(0, 0, -30), "-00:00:30"},
                    TextCase{TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
                    TextCase{TimeSpan::MinValue(), "-10675199.02:48:05.4775808"}),
    [](const auto& test) { return ParamName(test.param.text); });

struct FormatCase {
  // Used as the test name, because one span and text recur under several formats and the formats
  // are mostly punctuation.
  const char* name;
  TimeSpan span;
  const char* format;
  const char* text;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  PrintTo(c.span, os);
  *os << " as \"" << c.format << "\" is \"" << c.text << '"';
}

class TimeSpanFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(TimeSpanFormatTest, WritesTheCustomForm) {
  EXPECT_EQ(GetParam().span.Format(GetParam().format), GetParam().text);
}

// Each letter writes one part of the span, so 26 hours give hh as 02 and d as 1. Literal text is
// escaped with a backslash or quoted, though a plain colon is accepted too. "c" alone selects the
// constant form that ToString writes.
INSTANTIATE_TEST_SUITE_P(Cases, TimeSpanFormatTest,
                         testing::Values(FormatCase{"EscapedColons", TimeSpan(3, 7, 9), "hh\\:mm\\:ss", "03:07:09"},
                                         FormatCase{"PlainColons", TimeSpan(3, 7, 9), "hh:mm:ss", "03:07:09"},
                                         FormatCase{"Unpadded", TimeSpan(3, 7, 9), "h\\:m\\:s", "3:7:9"},
                                         // Hours are the component within the day, not total hours.
                                         FormatCase{"HoursWithinTheDay", TimeSpan(26, 0, 5), "hh\\:mm\\:ss", "02:00:05"},
                                         FormatCase{"Days", TimeSpan(26, 0, 5), "d\\.hh\\:mm", "1.02:00"},
                                         FormatCase{"QuotedLiteral", TimeSpan(26, 0, 5), "dd' days'", "01 days"},
                                         FormatCase{"Milliseconds", TimeSpan(0, 0, 0, 1, 234), "ss\\.fff",
                                                    "01.234"},
                                         FormatCase{"Tenths", TimeSpan(0, 0, 0, 1, 234), "ss\\.f", "01.2"},
                                         // The custom form has no sign.
                                         FormatCase{"NegativeWithoutSign", TimeSpan(0, -5, -6), "mm\\:ss", "05:06"},
                                         FormatCase{"Constant", TimeSpan(1, 2, 3), "c", "01:02:03"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TimeSpanTest, MalformedCustomFormsThrow) {
  TimeSpan t(1, 2, 3);
  // A dash must be escaped, unlike a colon. Hours take at most two letters, fractions seven and
  // days eight. A backslash needs a character after it, a quote must be closed, and an unknown
  // letter is refused.
  for (const char* format : {"hh-mm", "hhh", "ffffffff", "ddddddddd", "hh\\", "'open", "x"}) {
    EXPECT_THROW(t.Format(format), FormatException) << format;
  }
}

}  // namespace
