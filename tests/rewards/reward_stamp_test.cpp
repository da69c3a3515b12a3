// Reward stamps read back in every culture the device offers, whichever culture wrote them.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include "platform/engine/device.h"
#include "rewards/reward_stamp.h"
#include "tests/support/param_name.h"

namespace {
struct StampCase {
  const char* written;  // culture that wrote the stamp
  const char* read;     // culture current when it is read
  DateTime moment;
};
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.written << " read in " << c.read; }

class RewardStampTest : public ::testing::TestWithParam<StampCase> {
 protected:
  void TearDown() override { Device::Reset(); }
};
}  // namespace

TEST_P(RewardStampTest, ReadsBackTheMomentItWrote) {
  const StampCase& c = GetParam();
  Device::SetCulture(c.written);
  std::string text = RewardStamp::Write(c.moment);
  Device::SetCulture(c.read);
  auto back = RewardStamp::Read(text, c.moment.AddHours(5));
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->Ticks(), c.moment.Ticks()) << text;
  EXPECT_EQ(back->Kind(), DateTimeKind::Local);
}

// Day and month below 13 (ambiguous between day-first and month-first), afternoon times,
// and the minimum date the spin wheel writes when it never stamped a free spin.
INSTANTIATE_TEST_SUITE_P(
    Cultures, RewardStampTest,
    ::testing::Values(StampCase{"en-US", "en-US", DateTime(2026, 12, 22, 10, 0, 0, DateTimeKind::Local)},
                      StampCase{"en-US", "en-GB", DateTime(2026, 3, 4, 15, 5, 9, DateTimeKind::Local)},
                      StampCase{"en-GB", "en-US", DateTime(2026, 3, 4, 0, 0, 1, DateTimeKind::Local)},
                      StampCase{"en-GB", "InvariantCulture", DateTime(2026, 5, 6, 23, 59, 59, DateTimeKind::Local)},
                      StampCase{"InvariantCulture", "en-GB", DateTime(2026, 2, 1, 12, 0, 0, DateTimeKind::Local)},
                      StampCase{"InvariantCulture", "en-US", DateTime(2026, 11, 12, 1, 2, 3, DateTimeKind::Local)},
                      StampCase{"en-GB", "en-GB", DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local)}),
    [](const ::testing::TestParamInfo<StampCase>& p) {
      return ParamName(std::string(p.param.written) + "_to_" + p.param.read + "_" + p.param.moment.ToString("s"));
    });

TEST(RewardStamp, TextNoCultureReadsGivesNoMoment) {
  DateTime now(2026, 12, 22, 10, 0, 0, DateTimeKind::Local);
  for (const char* text : {"", "not a date", "13/13/2026 10:00:00", "99999999999999999999", "12/22/2026 25:00:00"})
    EXPECT_FALSE(RewardStamp::Read(text, now)) << text;
}

TEST(RewardStamp, OfTwoReadingsTheOneNearestNowWins) {
  // "04/03/2026 10:00:00" is 4 March day-first and 3 April month-first.
  auto march = RewardStamp::Read("04/03/2026 10:00:00", DateTime(2026, 3, 5, 9, 0, 0, DateTimeKind::Local));
  auto april = RewardStamp::Read("04/03/2026 10:00:00", DateTime(2026, 4, 3, 11, 0, 0, DateTimeKind::Local));
  ASSERT_TRUE(march && april);
  EXPECT_EQ(march->Month(), 3);
  EXPECT_EQ(april->Month(), 4);
}
