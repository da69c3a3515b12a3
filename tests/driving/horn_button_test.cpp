/*
 * Holds the horn twice and checks that the headlight flash and the high beams follow it on and
 * off.
 */
#include <gtest/gtest.h>
#include "driving/kt_horn_button.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "tests/support/highway_fixture.h"

namespace {
class HornButtonTest : public HighwayFixture {};
}  // namespace

TEST_F(HornButtonTest, TheHeadlightFlashAndHighBeamsShowOnlyWhileTheHornIsHeld) {
  Load(0);
  auto* horn = FindObjectOfType<KT_HornButton>();
  KT_PlayerHandler* h = Handler();
  ASSERT_NE(horn, nullptr);
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->FrontLight);
  ASSERT_TRUE(h->carController);
  EXPECT_FALSE(h->FrontLight->activeSelf());
  // The second press shows that a release leaves nothing stuck.
  for (int press = 1; press <= 2; ++press) {
    horn->Press();
    Frames(2);
    EXPECT_TRUE(h->FrontLight->activeSelf()) << "press " << press;
    EXPECT_TRUE(h->carController->highBeamHeadLightsOn) << "press " << press;
    horn->Release();
    // Checked before any frame runs, because Release must turn the flash off itself; the later
    // check shows that it stays off.
    EXPECT_FALSE(h->FrontLight->activeSelf()) << "release " << press;
    Frames(2);
    EXPECT_FALSE(h->FrontLight->activeSelf()) << "release " << press;
    EXPECT_FALSE(h->carController->highBeamHeadLightsOn) << "release " << press;
  }
}
