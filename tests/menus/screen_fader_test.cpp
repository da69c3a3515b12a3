/*
 * Runs a screen fader through whole fades in simulated time and checks its state, the image's
 * alpha and whether the image object is active. SetUp starts a scene with one fader and keeps a
 * pointer to it; the tests start a fade and step time to moments around each change of state.
 */
#include <gtest/gtest.h>
#include "menus/screen_fader.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {
const char* kScene = R"({"objects": [
  {"name": "Fader", "components": [{"type": "ScreenFader", "fadeImage": "Fader/Image"}],
   "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]})";

class ScreenFaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine({{"A", kScene}});
    Frames(1);
    fader = GameObject::Find("Fader")->GetComponent<ScreenFader>();
  }
  float Alpha() { return fader->fadeImage->color.a; }
  bool Shown() { return fader->fadeImage->gameObject->activeSelf(); }
  ScreenFader* fader = nullptr;
};
}  // namespace

TEST_F(ScreenFaderTest, FadeInAndOutTakesHalfASecondEachWayAndHolds) {
  EXPECT_FALSE(Shown());
  // With half-second fades and a 0.25 s hold the changes fall at 0.5, 0.75 and 1.25 s; the checks
  // below stand at 0.45, 0.55, 0.8, 1.25 and 1.35 s.
  fader->FadeInAndOut(0.25f);
  EXPECT_TRUE(Shown());
  Seconds(0.45);
  EXPECT_EQ(fader->currentState, FadeState::FadingIn);
  Seconds(0.1);
  EXPECT_EQ(fader->currentState, FadeState::WaitAfterIn);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  Seconds(0.25);
  EXPECT_EQ(fader->currentState, FadeState::FadingOut);
  Seconds(0.45);
  EXPECT_TRUE(Shown());
  Seconds(0.1);
  EXPECT_EQ(fader->currentState, FadeState::None);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(Shown());
}

TEST_F(ScreenFaderTest, FadeOutStartsOpaqueAndEndsHidden) {
  fader->FadeOut();
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  Seconds(0.6);
  EXPECT_EQ(fader->currentState, FadeState::None);
  EXPECT_FALSE(Shown());
}

TEST_F(ScreenFaderTest, WithoutAnImageTheErrorIsLoggedOnceAndTheFaderStaysOff) {
  // Replaces the scene from SetUp, so the fader has to be looked up again instead of using the
  // fixture's pointer.
  StartEngine({{"A", R"({"objects": [{"name": "F", "components": [{"type": "ScreenFader"}]}]})"}});
  Frames(2);
  auto* f = GameObject::Find("F")->GetComponent<ScreenFader>();
  EXPECT_FALSE(f->IsEnabled());
  // The disabled fader still takes the new state, and the call must not log the error a second
  // time.
  f->FadeIn();
  EXPECT_EQ(f->currentState, FadeState::FadingIn);
  int errors = 0;
  for (const auto& e : ConsoleLog::Entries()) errors += e.message == "Fade image not assigned!";
  EXPECT_EQ(errors, 1);
}
