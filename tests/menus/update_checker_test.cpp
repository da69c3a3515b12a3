// Version comparison of the update check: numeric, component by component, a missing
// component lower than any present one, unparsable texts never asking for an update.
#include <gtest/gtest.h>
#include <ostream>
#include "menus/update_checker.h"
#include "tests/support/param_name.h"

namespace {
struct VersionCase {
  const char* current;
  const char* latest;
  bool update;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VersionCase; without it a failing case is printed as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.current << " vs " << c.latest; }
class UpdateCheckerTest : public ::testing::TestWithParam<VersionCase> {};
}  // namespace

TEST_P(UpdateCheckerTest, ComparesVersionsAsNumbers) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(UpdateChecker::IsUpdateRequired(c.current, c.latest), c.update) << c.current << " vs " << c.latest;
}

// 1.0.9 against 1.0.10 tells numbers from text, since as text "1.0.10" sorts first. 1.2 against
// 1.2.0 asks for an update because the missing third component counts as lower than 0. A lone "1",
// five components, a "v" prefix, an empty component, a negative one and one too big for 32 bits
// are all unparsable, so the answer is false.
INSTANTIATE_TEST_SUITE_P(Versions, UpdateCheckerTest,
                         ::testing::Values(VersionCase{"1.0.9", "1.0.10", true}, VersionCase{"1.0.10", "1.0.9", false},
                                           VersionCase{"1.0", "1.0", false}, VersionCase{"1.2", "1.2.0", true},
                                           VersionCase{"1.2.0", "1.2", false}, VersionCase{"1.9.9.9", "2.0", true},
                                           VersionCase{"1", "2", false}, VersionCase{"1.0", "1.0.0.0.1", false},
                                           VersionCase{"1.0", "v1.1", false}, VersionCase{"1.0", "", false},
                                           VersionCase{"1.0", "1..1", false}, VersionCase{"1.0", "1.-2", false},
                                           VersionCase{"1.0", "1.99999999999", false}),
                         [](const ::testing::TestParamInfo<VersionCase>& p) {
                           // The first operand must be a std::string, as two C strings cannot be
                           // joined with +. GoogleTest needs each resulting name to be unique
                           // within the suite.
                           return ParamName(std::string(p.param.current) + "_vs_" + p.param.latest);
                         });
