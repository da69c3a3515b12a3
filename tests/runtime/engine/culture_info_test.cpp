/*
 * Checks the lookup of cultures by name and the text that CultureInfo makes of numbers. Two
 * parameterised suites, one for integers and one for doubles, pair a value and a format with the
 * exact text expected; the plain tests cover names, other numeric types and the exceptions. The
 * current culture is shared by the whole process, so the fixture puts it back after each of its
 * tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/culture_info.h"
#include "tests/support/param_name.h"

namespace {

class CultureInfoTest : public testing::Test {
 protected:
  void TearDown() override { CultureInfo::SetCurrentCulture("en-US"); }
};

TEST_F(CultureInfoTest, KnownCulturesByNameIgnoringCase) {
  EXPECT_EQ(CultureInfo::Get("en-US").shortDatePattern, "M/d/yyyy");
  EXPECT_EQ(CultureInfo::Get("en-US").longTimePattern, "h:mm:ss tt");
  EXPECT_EQ(CultureInfo::Get("en-us").amDesignator, "AM");
  EXPECT_EQ(CultureInfo::Get("EN-GB").shortDatePattern, "dd/MM/yyyy");
  EXPECT_EQ(CultureInfo::Get("en-GB").longTimePattern, "HH:mm:ss");
  // Addresses are compared, so the lookup has to return the one shared object and not an equal
  // copy.
  EXPECT_EQ(&CultureInfo::Get("InvariantCulture"), &CultureInfo::InvariantCulture());
  EXPECT_EQ(&CultureInfo::Get(""), &CultureInfo::InvariantCulture());
  EXPECT_EQ(CultureInfo::InvariantCulture().shortDatePattern, "MM/dd/yyyy");
  EXPECT_EQ(CultureInfo::Names().size(), 3u);
}

TEST_F(CultureInfoTest, UnknownNamesThrowAndLeaveTheCurrentCulture) {
  EXPECT_EQ(CultureInfo::CurrentCulture().name, "en-US");
  // A culture other than the usual one, so that a failed change which fell back to en-US would be
  // noticed.
  CultureInfo::SetCurrentCulture("en-GB");
  try {
    CultureInfo::SetCurrentCulture("fr-XX");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    // The message has to contain the rejected name.
    EXPECT_NE(std::string(e.what()).find("fr-XX"), std::string::npos);
  }
  EXPECT_EQ(CultureInfo::CurrentCulture().name, "en-GB");
}

struct IntegerCase {
  long long value;
  const char* format;
  const char* text;
};
// gtest calls this to show the parameter when a case fails.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value << " as \"" << c.format << '"'; }

class IntegerFormatTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFormatTest, WritesTheForm) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(CultureInfo::FormatNumber(c.value, c.format), c.text);
  // The same text is expected with an explicit culture, since en-GB groups digits and marks
  // decimals as the default does here.
  EXPECT_EQ(CultureInfo::FormatNumber(c.value, c.format, CultureInfo::Get("en-GB")), c.text);
}

// D pads the digits and does not count the sign, so -5 with D2 gives -05, and a longer number is
// not cut. N without a precision means two decimals, and the format letter may be lower case.
// LLONG_MIN is included because its magnitude does not fit in a long long, so simply negating it
// would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerFormatTest,
    testing::Values(IntegerCase{1234567, "N0", "1,234,567"},
                    IntegerCase{-1234567, "N0", "-1,234,567"}, IntegerCase{0, "N0", "0"},
                    IntegerCase{999, "N0", "999"}, IntegerCase{1000, "n0", "1,000"},
                    IntegerCase{100000, "N0", "100,000"}, IntegerCase{1234, "N2", "1,234.00"},
                    IntegerCase{1234, "N", "1,234.00"},
                    IntegerCase{LLONG_MIN, "N0", "-9,223,372,036,854,775,808"},
                    IntegerCase{5, "D2", "05"}, IntegerCase{-5, "D2", "-05"},
                    IntegerCase{123, "D2", "123"}, IntegerCase{0, "D1", "0"},
                    IntegerCase{7, "d", "7"}, IntegerCase{LLONG_MIN, "D", "-9223372036854775808"},
                    IntegerCase{5, "F2", "5.00"}, IntegerCase{-5, "F0", "-5"},
                    IntegerCase{1234567, "F1", "1234567.0"}),
    [](const auto& test) { return ParamName(test.param.value) + "_" + ParamName(test.param.format); });

struct RealCase {
  double value;
  const char* format;
  const char* text;
};
void PrintTo(const RealCase& c, std::ostream* os) { *os << RealText(c.value) << " as \"" << c.format << '"'; }

class RealFormatTest : public testing::TestWithParam<RealCase> {};

TEST_P(RealFormatTest, WritesTheForm) {
  EXPECT_EQ(CultureInfo::FormatNumber(GetParam().value, GetParam().format), GetParam().text);
}

// Rounding goes by the exact binary value, not by the decimal in the source: 0.005 is stored
// slightly above itself and gives 0.01. A negative value that rounds to zero keeps its sign. 1e21
// is beyond 64-bit integers, so the digits cannot come from a cast to one, and F20 asks for more
// digits than a double needs to round-trip. NaN and the infinities ignore the format.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealFormatTest,
    testing::Values(RealCase{12.345, "F2", "12.35"},  // 12.3450000000000006
                    RealCase{2.675, "F2", "2.67"},    // 2.67499999999999982 in binary
                    RealCase{0.125, "F2", "0.13"},    // an exact tie rounds away from zero
                    RealCase{-0.125, "F2", "-0.13"}, RealCase{2.5, "F0", "3"},
                    RealCase{0.5, "F0", "1"}, RealCase{1.5, "N0", "2"},
                    RealCase{0.005, "F2", "0.01"}, RealCase{-0.001, "F2", "-0.00"},
                    RealCase{1234.5, "N1", "1,234.5"}, RealCase{-9876543.21, "N2", "-9,876,543.21"},
                    RealCase{1.005, "N2", "1.00"},        // 1.00499999999999989 in binary
                    RealCase{999.995, "N2", "1,000.00"},  // the carry opens a group
                    RealCase{999999.5, "N0", "1,000,000"},
                    RealCase{1e21, "N0", "1,000,000,000,000,000,000,000"},
                    RealCase{0.1, "F20", "0.10000000000000000555"}, RealCase{3.0, "F", "3.00"},
                    RealCase{NAN, "F2", "NaN"}, RealCase{INFINITY, "N0", "Infinity"},
                    RealCase{-INFINITY, "F2", "-Infinity"}),
    [](const auto& test) { return ParamName(test.param.value) + "_" + ParamName(test.param.format); });

TEST_F(CultureInfoTest, OtherIntegerTypesAndFloatsAreAccepted) {
  EXPECT_EQ(CultureInfo::FormatNumber(42, "D3"), "042");
  // 2 to the power 40, too large for 32 bits.
  EXPECT_EQ(CultureInfo::FormatNumber(uint64_t{1} << 40, "N0"), "1,099,511,627,776");
  // 1.25 is exact in binary, so this is a true tie and rounds away from zero.
  EXPECT_EQ(CultureInfo::FormatNumber(1.25f, "F1"), "1.3");
  // Unsigned values are accepted up to what a signed 64-bit integer holds; larger ones throw
  // instead of turning negative.
  EXPECT_THROW(CultureInfo::FormatNumber(UINT64_MAX, "N0"), std::out_of_range);
}

TEST_F(CultureInfoTest, UnsupportedNumberFormatsThrow) {
  // Covers a missing letter, unsupported letters, a precision that is too large, negative or
  // followed by other characters, and a custom pattern.
  for (const char* format : {"", "X2", "G", "N100", "N-1", "D2x", "F 2", "0.00"}) {
    EXPECT_THROW(CultureInfo::FormatNumber(5, format), FormatException) << format;
  }
  // D is for integers; a double is refused even when its value is whole.
  EXPECT_THROW(CultureInfo::FormatNumber(5.0, "D2"), FormatException);
}

}  // namespace
