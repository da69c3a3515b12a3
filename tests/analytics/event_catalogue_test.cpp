#include <gtest/gtest.h>
#include <ostream>
#include "runtime/sandbox/sandboxes.h"
#include "tests/support/highway_fixture.h"
#include "tests/support/param_name.h"

namespace {
// The mode-entry events of the catalogue: one plain event per mode a driving scene sets
// up, none for TwoWay, and never a mode event of another mode.
const char* const kModeEvents[] = {"EnterInTillCrashMode", "EnterInTimeAttackMode", "EnterInBombMode",
                                   "EnterInOpenWorldMode"};

struct ModeCase {
  int modeIndex;
  const char* event;  // null: none
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.modeIndex; }

class ModeEntryEventTest : public HighwayFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeEntryEventTest, TheDrivingSceneSendsItsModesEventWithoutParameters) {
  const ModeCase& c = GetParam();
  Load(c.modeIndex);
  int modeEvents = 0;
  for (const AnalyticsEvent& e : Sandboxes::Analytics().Events())
    for (const char* name : kModeEvents)
      if (e.name == name) {
        ++modeEvents;
        EXPECT_EQ(e.name, c.event ? c.event : "(none)");
        EXPECT_TRUE(e.parameters.empty());
      }
  EXPECT_EQ(modeEvents, c.event ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeEntryEventTest,
                         ::testing::Values(ModeCase{0, "EnterInTillCrashMode"}, ModeCase{1, nullptr},
                                           ModeCase{2, "EnterInTimeAttackMode"}, ModeCase{3, "EnterInBombMode"},
                                           ModeCase{4, "EnterInOpenWorldMode"}),
                         [](const auto& p) { return ParamName(p.param.event ? p.param.event : "TwoWay no event"); });
}  // namespace
