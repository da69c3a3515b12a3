#include <gtest/gtest.h>
#include <sstream>
#include "apps/redline/play_session.h"
#include "tests/support/temp_dir.h"

// A fresh install played for half an hour: every run starts from a scene button of the
// menu or from a mode offer accepted in the open world, every open-world stint from the
// menu or a results page, and the cash of a few runs buys the first car.
TEST(MenuPilotTest, AFreshSessionStartsEveryRunFromTheMenuAndBuysACar) {
  TempDir data;
  std::ostringstream out, err;
  PlaySession session(PlayOptions{REDLINE_ASSETS_DIR, data.Str(), 1, 30.0}, out, err);
  ASSERT_EQ(session.Run(), 0);
  const MenuPilot& menu = session.Highway().Menu();
  const int runs = static_cast<int>(session.Highway().Runs().size());
  EXPECT_GE(runs, 3);
  const OpenWorldStint& world = session.Highway().OpenWorld();
  const int offers = world.Tally().offersAccepted;
  EXPECT_GE(world.Stints(), 1);
  EXPECT_GE(menu.ScenesChosen() + offers, runs);
  EXPECT_LE(menu.ScenesChosen(), runs + world.Stints() + 1);  // the last may still be on the road
  EXPECT_GE(menu.Purchases(), 1);
  EXPECT_GT(menu.Spent(), 0);
  EXPECT_GE(menu.CarsOwned(), 3);
  EXPECT_NE(out.str().find("purchases       "), std::string::npos);
}
