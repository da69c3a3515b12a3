/*
 * Feeds touches and wheel movement to an orbiting camera and checks its yaw and distance after
 * each step. The fixture builds a small scene with a target, the camera and one button, and keeps
 * a pointer to the camera. Input takes effect only when a frame runs, so the tests alternate
 * feeding and Frames.
 */
#include <gtest/gtest.h>
#include "cameras/camera_rotate.h"
#include "platform/engine/input.h"
#include "tests/support/engine_fixture.h"

namespace {
// A camera orbiting the origin, and one button of the interface at (0, 0)-(100, 100).
const char* kScene = R"({"objects": [
  {"name": "Target"},
  {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "CameraRotate", "targetObject": "Target",
    "minDistance": 2, "maxDistance": 8}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "components": [{"type": "RectArea", "x": 0, "y": 0, "width": 100, "height": 100}]}]}]})";

// Starts the scene anew for each test, so yaw and distance carry nothing over.
class CameraRotateTest : public EngineFixture {
 protected:
  void SetUp() override {
    StartEngine({{"Orbit", kScene}});
    Frames(2);
    cam = GameObject::Find("Cam")->GetComponent<CameraRotate>();
  }
  CameraRotate* cam = nullptr;
};
}  // namespace

TEST_F(CameraRotateTest, ADragThatStartsOnAButtonDoesNotTurnTheView) {
  const float yaw = cam->xDeg;
  Input::FeedTouchBegan(0, {50, 50});
  Frames(1);
  // Crosses the same 10 units as the later free drag, so only the starting point can explain why
  // the view stays still.
  Input::FeedTouchMoved(0, {60, 50});  // still on the button
  Frames(1);
  EXPECT_FLOAT_EQ(cam->xDeg, yaw);
  // The first finger is lifted and frames pass before the next one lands, so the second drag is
  // not mistaken for a pinch.
  Input::FeedTouchEnded(0);
  Frames(2);
  Input::FeedTouchBegan(1, {500, 300});
  Frames(1);
  Input::FeedTouchMoved(1, {510, 300});
  Frames(1);
  // 10 units of travel times 200 times 0.002 turns the view by 4 degrees.
  EXPECT_NEAR(cam->xDeg, yaw + 10 * 200 * 0.002f, 1e-4f);
}

TEST_F(CameraRotateTest, WheelAndPinchZoomStayWithinTheLimits) {
  const float start = cam->desiredDistance;
  Input::FeedMouseScroll(10);  // 1 wheel unit
  Frames(1);
  EXPECT_NEAR(cam->desiredDistance, start - 1.0f, 1e-4f);
  // This asks for 100 units outwards, far beyond the limit of 8 set in the scene.
  Input::FeedMouseScroll(-1000);
  Frames(1);
  EXPECT_FLOAT_EQ(cam->desiredDistance, 8.0f);
  // The pinch starts from that far limit with the fingers 200 apart. Each step adds 100, so the
  // last leaves them 2200 apart, enough to reach the near limit of 2.
  Input::FeedTouchBegan(0, {400, 300});
  Input::FeedTouchBegan(1, {600, 300});
  Frames(1);
  for (int i = 1; i <= 20; ++i) {  // spreading far apart brings the camera in, never past the limit
    Input::FeedTouchMoved(0, {400.0f - 50.0f * static_cast<float>(i), 300});
    Input::FeedTouchMoved(1, {600.0f + 50.0f * static_cast<float>(i), 300});
    Frames(1);
    EXPECT_GE(cam->desiredDistance, 2.0f);
  }
  EXPECT_FLOAT_EQ(cam->desiredDistance, 2.0f);
}

// 360 is added or taken away only beyond a full turn: 370 becomes 10, but 350 is left as it is and
// clamped to 80, not read as -10.
TEST(CameraRotateClampTest, WrapsOnceThenClamps) {
  EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(350, -80, 80), 80);
  EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(370, -80, 80), 10);
  EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(-370, -80, 80), -10);
}
