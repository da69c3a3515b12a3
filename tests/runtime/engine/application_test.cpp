/*
 * Checks the Application defaults and that opened URLs and quit requests are merely recorded, so a
 * test can read them back and clear them with Reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"

namespace {

// The state is static and outlives a test, so it is reset on both sides: before, against earlier
// leftovers, and after, for whatever runs next.
class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { Application::ResetForTests(); }
  void TearDown() override { Application::ResetForTests(); }
};

TEST_F(ApplicationTest, DefaultsDescribeAnAndroidDeviceBuild) {
  EXPECT_EQ(Application::version, "1.0");
  EXPECT_EQ(Application::platformName, "Android");
  EXPECT_FALSE(Application::isEditor);
  EXPECT_TRUE(Application::OpenedURLs().empty());
  EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, OpenUrlAndQuitAreRecordedInOrderAndResetForgetsThem) {
  Application::OpenURL("market://details?id=redline");
  // Empty and repeated addresses are kept as they come, without filtering.
  Application::OpenURL("");
  Application::OpenURL("market://details?id=redline");
  Application::Quit();
  Application::Quit();
  EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"market://details?id=redline", "",
                                                                 "market://details?id=redline"}));
  EXPECT_TRUE(Application::QuitRequested());
  Application::version = "2.3.1";
  Application::Reset();
  EXPECT_TRUE(Application::OpenedURLs().empty());
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(Application::version, "1.0");
}

}  // namespace
