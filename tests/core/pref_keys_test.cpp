/*
 * Pins the exact text of the stored preference keys, because a value saved under one spelling
 * cannot be found under another.
 */
#include <gtest/gtest.h>
#include "core/pref_keys.h"

TEST(PrefKeysTest, CompositeKeysUsePlainDecimalAndExactSpellings) {
  EXPECT_EQ(PrefKeys::CarHealth(3), "CarHealh3");
  EXPECT_EQ(PrefKeys::CarFuel(12), "CarFuel12");
  EXPECT_EQ(PrefKeys::Day(0), "Day0");
  EXPECT_EQ(PrefKeys::Vehicle(24), "Vehicle24");
  EXPECT_EQ(PrefKeys::Owned("Car_Mustang"), "Car_MustangOwned");
  EXPECT_EQ(PrefKeys::BestScore(Mode::TimeAttack), "bestScoreTimeAttack");
  EXPECT_EQ(PrefKeys::BestScore(Mode::OpenWorld), "");
  // EXPECT_STRNE compares the characters, not the pointers.
  EXPECT_STRNE(PrefKeys::OnetimenameSet, PrefKeys::OneTimeNameSet);
}
