/*
 * Checks how stored keys and values become listing text that cannot break its line or control the
 * terminal. The table drives EscapeStoredText directly with quoting on, and the last test checks
 * whole entries through PrefLine, where keys and values are escaped under different rules.
 */
#include "apps/redline/prefs_listing.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>
#include <vector>

#include "tests/support/param_name.h"

namespace {

// One stored text and the form it must be shown in.
struct EscapeCase {
  const char* name;
  std::string stored;
  std::string shown;  // as a quoted text
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeStoredTextTest : public ::testing::TestWithParam<EscapeCase> {};

// The second argument asks for the form used between quotes, in which a quote and a backslash are
// escaped too.
TEST_P(EscapeStoredTextTest, ShowsOnlyPrintableText) {
  EXPECT_EQ(EscapeStoredText(GetParam().stored, true), GetParam().shown);
}

const std::vector<EscapeCase> kEscapeCases = {
    {"plain", "KT_Setting 7", "KT_Setting 7"},
    {"utf8 kept", "Ключ 車 🚗", "Ключ 車 🚗"},
    {"newline would fake a line", "a\nSound\tfloat\t1", "a\\x0aSound\\x09float\\x091"},
    {"carriage return", "x\rCurrency", "x\\x0dCurrency"},
    {"terminal escape", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
    {"nul and del", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
    {"c1 csi", "\xc2\x9b" "31m", "\\u009b31m"},
    {"invalid utf8", "\xff\xfe ok \xc3", "\\xff\\xfe ok \\xc3"},
    {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
    {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"quote and backslash", "say \"hi\" \\n", "say \\\"hi\\\" \\\\n"},
};

// These names contain spaces, which GoogleTest does not accept in a test name, so they pass
// through ParamName.
INSTANTIATE_TEST_SUITE_P(Cases, EscapeStoredTextTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& param) { return ParamName(param.param.name); });

TEST(PrefLineTest, KeysAndTextsAreEscapedAndEachEntryIsOneLine) {
  // The type decides which of the three value fields is printed; the others are fillers.
  PrefEntry text{"evil\nkey\x1b[31m", PrefEntry::Type::String, 0, 0.0f, "v\"\n\x1b[0m"};
  EXPECT_EQ(PrefLine(text), "evil\\x0akey\\x1b[31m\tstring\t\"v\\\"\\x0a\\x1b[0m\"");
  PrefEntry number{"say \"x\"", PrefEntry::Type::Int, 5, 0.0f, ""};
  EXPECT_EQ(PrefLine(number), "say \"x\"\tint\t5");  // only a quoted text escapes quotes
  PrefEntry volume{"Sound", PrefEntry::Type::Float, 0, 0.5f, ""};
  EXPECT_EQ(PrefLine(volume), "Sound\tfloat\t0.5");
}

}  // namespace
