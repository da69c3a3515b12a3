/*
 * Checks how touch, mouse button and mouse axis events fed between frames are seen by code that
 * polls Input. Feed calls change the current frame's view at once, and EndFrame moves to the next:
 * it settles touch phases, removes finished touches and clears what lasts for one frame. A press
 * and release inside one frame are spread over two, so that a poller sees both. Input is static,
 * so the fixture resets it around each test.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>
#include "platform/engine/debug.h"
#include "platform/engine/input.h"

namespace {
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // Lists the phases by touch index, so a comparison checks the number of touches and their order
  // as well.
  static std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
    return out;
  }
};
using P = TouchPhase;
}  // namespace

TEST_F(InputTest, TouchPhasesAdvanceAtTheEndOfEachFrame) {
  Input::FeedTouchBegan(3, {100, 200});
  EXPECT_EQ(Phases(), std::vector<P>{P::Began});
  Input::EndFrame();
  EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
  Input::FeedTouchMoved(3, {110, 195});
  Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, P::Moved);
  // The change is measured from the position at the last frame: 110 - 100 is 10 and 195 - 200 is
  // -5.
  EXPECT_EQ(moved.deltaPosition, Vector2(10, -5));
  EXPECT_EQ(moved.fingerId, 3);
  Input::EndFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());
  Input::FeedTouchEnded(3);
  EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
  // An ended touch stays readable at its last position for the rest of the frame. Only EndFrame
  // removes it.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 195));
  Input::EndFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchThatBeginsAndEndsBetweenTwoFramesIsSeenInBoth) {
  // Both endings use finger 0, so the second pass also shows that the id can begin anew once its
  // touch is gone.
  for (P ending : {P::Ended, P::Canceled}) {
    Input::FeedTouchBegan(0, {5, 5});
    Input::FeedTouchMoved(0, {9, 5});
    ending == P::Ended ? Input::FeedTouchEnded(0) : Input::FeedTouchCanceled(0);
    // The ending is held back until the next frame. The position already includes the move, but
    // the phase stays Began and the change stays zero.
    EXPECT_EQ(Phases(), std::vector<P>{P::Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(9, 5));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2()) << "a beginning touch has not moved yet";
    Input::EndFrame();
    EXPECT_EQ(Phases(), std::vector<P>{ending});
    Input::EndFrame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

TEST_F(InputTest, MovesWithinAFrameAddUpAndStandingStillIsNoMove) {
  Input::FeedTouchBegan(1, {0, 0});
  Input::EndFrame();
  Input::FeedTouchMoved(1, {0, 0});
  EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
  Input::FeedTouchMoved(1, {4, 0});
  Input::FeedTouchMoved(1, {4, 7});
  // The change is the sum for the frame, (4, 0) and then (0, 7), not just the last step.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 7));
}

TEST_F(InputTest, FeedsForFingersThatAreNotDownAreIgnoredAndARepeatedBeginMoves) {
  Input::FeedTouchMoved(9, {1, 1});
  Input::FeedTouchEnded(9);
  EXPECT_EQ(Input::touchCount(), 0);
  Input::FeedTouchBegan(2, {0, 0});
  Input::EndFrame();
  // Finger 2 is already down, so a second beginning is read as a move to the new position and adds
  // no second touch.
  Input::FeedTouchBegan(2, {3, 4});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
}

TEST_F(InputTest, TouchesKeepTheOrderTheyBeganIn) {
  Input::FeedTouchBegan(7, {0, 0});
  Input::FeedTouchBegan(4, {50, 0});
  Input::EndFrame();
  Input::FeedTouchEnded(7);
  Input::FeedTouchBegan(5, {90, 0});
  EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Stationary, P::Began}));
  Input::EndFrame();
  // Finger 7 is gone and the others have moved up one index. An index is therefore good only
  // within a frame, and a touch has to be followed by its fingerId.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
}

TEST_F(InputTest, GetTouchOutsideTheTouchesThrows) {
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  Input::FeedTouchBegan(0, {0, 0});
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, MouseButtonPressAndReleaseAreEachSeenForOneFrame) {
  Input::FeedMouseButton(0, true);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  Input::EndFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::FeedMouseButton(0, false);
  // The held state drops at once on release, while the Up signal lasts until EndFrame.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::EndFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(7)) << "buttons beyond the middle one read as up";
}

TEST_F(InputTest, ClickBetweenTwoFramesIsPressedInOneAndReleasedInTheNext) {
  Input::FeedMouseButton(0, true);
  Input::FeedMouseButton(0, false);
  // The release arrived in the same frame as the press, so the button still reads as held and Up
  // waits for the next frame.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::EndFrame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MouseAxesCountThisFramesMovementOnly) {
  Input::FeedMousePosition({300, 400});  // the first position is not a movement
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Input::FeedMousePosition({320, 390});
  Input::FeedMousePosition({330, 390});
  Input::FeedMouseScroll(-2.0f);
  // Movements add up from the first known position: 300 to 330 is 30 pixels and 400 to 390 is -10.
  // Each is then scaled by its constant.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * Input::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2 * Input::kScrollAxisPerNotch);
  EXPECT_EQ(Input::mousePosition(), Vector2(330, 390));
  Input::EndFrame();
  for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) EXPECT_EQ(Input::GetAxis(axis), 0.0f) << axis;
  // EndFrame clears the movement but keeps the position, from which the next movement is measured.
  EXPECT_EQ(Input::mousePosition(), Vector2(330, 390));
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
  // Entries logged earlier would otherwise be counted below.
  ConsoleLog::Clear();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  int reports = 0;
  for (const auto& e : ConsoleLog::Entries())
    reports += e.type == LogType::Error && e.message.find("\"Horizontal\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}
