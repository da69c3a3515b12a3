/*
 * Checks the scoring and crash rules of KT_PlayerHandler as tables of inputs and expected results,
 * through static calls that need no engine or scene.
 */
#include <gtest/gtest.h>
#include "driving/kt_player_handler.h"

TEST(ScoringRulesTest, NearMissPointsOfAChain) {
  // Except for the first entry, these are combo × 200 / 3 without the fraction: a combo of 4 gives
  // 266, not 267.
  const int expected[] = {100, 133, 200, 266, 333, 400};
  for (int combo = 1; combo <= 6; ++combo)
    EXPECT_EQ(static_cast<int>(KT_PlayerHandler::NearMissPoints(combo)), expected[combo - 1]) << "combo " << combo;
}

TEST(ScoringRulesTest, CrashDamageBands) {
  struct Case {
    float kmh, damage;
  };
  // Each band includes its lower edge and stops short of its upper one: 75 already costs 30, 100
  // costs 32. From 300 on the damage is 0 again.
  for (Case c : {Case{0, 0}, Case{74.9f, 0}, Case{75, 30}, Case{99.9f, 30}, Case{100, 32}, Case{149.9f, 32},
                 Case{150, 35}, Case{199.9f, 35}, Case{200, 35}, Case{299.9f, 35}, Case{300, 0}, Case{400, 0}})
    EXPECT_EQ(KT_PlayerHandler::CrashDamage(c.kmh), c.damage) << c.kmh << " km/h";
}

TEST(ScoringRulesTest, CollisionFormulaAgainstCraftedContacts) {
  const Vector3 up{0, 1, 0};
  struct Case {
    const char* what;
    Vector3 v, nFirst, nLast;
    bool counts;
  };
  // The limit passed below is 10 m/s. The angled hit moves at about 11.3 but has only 8 along its
  // normal.
  for (Case c : {
           Case{"head-on at 15 m/s, normals along the hit", {0, 0, -15}, {0, 0, 1}, {0, 0, 1}, true},
           Case{"same impact below the threshold", {0, 0, -9}, {0, 0, 1}, {0, 0, 1}, false},
           Case{"normals half-way up cancel the impact", {0, 0, -20}, {0, 0.5f, 0.866f}, {0, 0.5f, 0.866f}, false},
           Case{"glancing scrape along the side", {0, 0, 20}, {1, 0, 0}, {1, 0, 0}, false},
           Case{"side hit at 12 m/s", {12, 0, 0}, {1, 0, 0}, {1, 0, 0}, true},
           Case{"a tilted contact scales the impact down", {20, 0, 0}, {1, 0, 0}, {0.8f, 0.6f, 0}, false},
           Case{"an angled hit counts only its part along the normal", {8, 0, -8}, {0, 0, 1}, {0, 0, 1}, false},
       })
    EXPECT_EQ(KT_PlayerHandler::CollisionCounts(c.v, up, c.nFirst, c.nLast, 10.0f), c.counts) << c.what;
}
