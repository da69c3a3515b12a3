// The window as a player sees it, under a virtual X server (Xvfb with Mesa's software
// renderer): the program opens the menu or a highway scene, saves a screenshot, and the
// test checks it for what must be on screen. A failed check keeps the screenshot in
// Testing/Temporary beside the test log.
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include "apps/window/png_image.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome Shell(const std::string& cmd) {
  Outcome r;
  FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `redline window ARGS` on a virtual screen; a server that fails to start (two tests took
// the same display number) is tried again. In sanitizer builds the window runs without the
// exit-time leak check: Mesa unloads its GL driver before the check, so the driver's own
// allocations show up as leaks of an unknown module that no suppression can name. Memory
// errors and undefined behaviour are still checked all the way.
Outcome Window(const std::string& args) {
  Outcome r;
  for (int attempt = 0; attempt < 3; ++attempt) {
    r = Shell("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(REDLINE_BIN) + " window " + args);
    if (r.output.find("Xvfb failed to start") == std::string::npos) break;
  }
  return r;
}

int Luma(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }
bool Grey(Rgb c) { return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 20; }
// (x, y) in the game's screen pixels from the bottom-left, as the scene files give them.
Rgb AtGame(const PngImage& img, int x, int y) { return img.At(x * img.Width() / 1280, img.Height() - 1 - y * img.Height() / 720); }

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or Xvfb not found: tools/install-deps installs xvfb, which these tests need";
  }
  void TearDown() override {
    if (!HasFailure() || shot_.empty() || !fs::exists(shot_)) return;
    fs::path keep = fs::path(REDLINE_BIN).parent_path() / "Testing" / "Temporary";
    fs::create_directories(keep);
    fs::path to = keep / ("window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
    fs::copy_file(shot_, to, fs::copy_options::overwrite_existing);
    std::cerr << "screenshot kept at " << to.string() << "\n";
  }
  // Runs the window and reads its screenshot; fails the test when there is none.
  PngImage Shoot(const std::string& args, const std::string& name) {
    shot_ = (data_.Path() / (name + ".png")).string();
    Outcome r = Window("--data-dir " + (data_.Path() / "data").string() + " --screenshot " + shot_ + " " + args);
    EXPECT_EQ(r.status, 0) << r.output;
    if (!fs::exists(shot_)) {
      ADD_FAILURE() << "no screenshot: " << r.output;
      return PngImage(1280, 720);
    }
    return PngImage::Load(shot_);
  }
  void FirstRunDone() {
    Outcome r = Shell(std::string(REDLINE_BIN) + " scenario --data-dir " + (data_.Path() / "data").string() + " " +
                  REDLINE_TESTS_DIR + "/window/first_run.scenario");
    ASSERT_EQ(r.status, 0) << r.output;
  }
  TempDir data_;
  std::string shot_;
};
}  // namespace

TEST_F(WindowScreenshot, TheHighwayShowsTheRoadUnderTheSkyAndTheScore) {
  PngImage img = Shoot("--scene 2 --after 5s", "highway");
  Rgb road = AtGame(img, 640, 70);  // below the car, between the pedals
  EXPECT_TRUE(Grey(road) && Luma(road) > 25 && Luma(road) < 140) << "road " << +road.r << "," << +road.g << "," << +road.b;
  Rgb sky = AtGame(img, 700, 600);
  EXPECT_GT(sky.b, sky.r + 40) << "sky " << +sky.r << "," << +sky.g << "," << +sky.b;
  // The score readout (HUD/Score) has glyphs in it: bright pixels among darker ones.
  int bright = 0;
  for (int x = 490; x < 790; x += 2)
    for (int y = 640; y < 700; y += 2) bright += Luma(AtGame(img, x, y)) > 220;
  EXPECT_GT(bright, 10);
  EXPECT_LT(bright, 150 * 30 / 2);
}

TEST_F(WindowScreenshot, TheOpenWorldShowsTheTownFromTheCarsCameraUnderItsGauges) {
  PngImage img = Shoot("--scene 5 --after 4s", "open_world");
  Rgb ground = AtGame(img, 400, 300);  // left of the car, below the horizon
  EXPECT_GT(ground.g, ground.b + 10) << "ground " << +ground.r << "," << +ground.g << "," << +ground.b;
  Rgb sky = AtGame(img, 640, 690);
  EXPECT_GT(sky.b, sky.r + 40) << "sky " << +sky.r << "," << +sky.g << "," << +sky.b;
  Rgb fuel = AtGame(img, 170, 665);  // HUD/Fuel, (20, 650, 300, 30), a full tank
  EXPECT_TRUE(fuel.r > 200 && fuel.b < 90) << "fuel " << +fuel.r << "," << +fuel.g << "," << +fuel.b;
  Rgb health = AtGame(img, 170, 620);  // HUD/Health, (20, 605, 300, 30)
  EXPECT_GT(health.g, health.r + 80) << "health " << +health.r << "," << +health.g << "," << +health.b;
}

TEST_F(WindowScreenshot, TheHighwayByNightIsDarkWithTheRoadStillSeen) {
  PngImage img = Shoot("--scene 3 --after 5s", "night");
  Rgb sky = AtGame(img, 700, 600);
  EXPECT_LT(Luma(sky), 30);
  Rgb road = AtGame(img, 640, 70);
  EXPECT_TRUE(Grey(road) && Luma(road) > 12 && Luma(road) < 90) << "road " << +road.r << "," << +road.g << "," << +road.b;
}

TEST_F(WindowScreenshot, AClickOnTheSettingsButtonShowsTheSettingsPanel) {
  FirstRunDone();
  // The Settings button's rectangle is (20, 20, 80, 60) from the bottom-left: its centre is
  // window pixel (60, 670) from the top-left.
  PngImage before = Shoot("--after 6s", "menu");
  Rgb button = AtGame(before, 30, 50);
  Rgb slider = AtGame(before, 850, 420);
  EXPECT_FALSE(button.b > button.r + 60 && Luma(button) > 150) << "the Settings button is not drawn";
  EXPECT_FALSE(slider.r > 150 && slider.g < 100) << "the settings panel is up before the click";
  PngImage after = Shoot("--click 60,670@5s --after 7s", "settings");
  Rgb music = AtGame(after, 850, 420);  // the right end of the music slider's bar at full volume
  EXPECT_TRUE(music.r > 150 && music.g < 100) << "music slider " << +music.r << "," << +music.g << "," << +music.b;
}

// A finger dragged across the showroom, away from every control, reaches the menu camera
// through the runtime's touches and turns it round the car: the car's outline changes.
TEST_F(WindowScreenshot, AFingerDraggedAcrossTheShowroomOrbitsTheMenuCamera) {
  FirstRunDone();
  PngImage still = Shoot("--after 12s", "showroom");
  PngImage turned = Shoot("--swipe 400,400:1000,400@8s --after 12s", "showroom_turned");
  // The swipe comes well after the menu is up, also on a loaded machine. The car stands
  // above the Play button, left of the cash buttons (which unlock on their own). Without
  // input the camera does not move, so any change there is the camera's; on a loaded
  // machine fewer frames may pass before the shot, so the bar is a small turn.
  int changed = 0;
  for (int x = 300; x < 860; x += 4)
    for (int y = 370; y < 560; y += 4) {
      Rgb a = AtGame(still, x, y), b = AtGame(turned, x, y);
      changed += std::abs(Luma(a) - Luma(b)) > 30;
    }
  EXPECT_GT(changed, 100) << "the camera did not move under the finger";
}

TEST_F(WindowScreenshot, EscapePressesThePauseButtonAndThePauseMenuShows) {
  // A corner of the pause menu's Resume button, (540, 420, 200, 70) from the bottom-left.
  PngImage before = Shoot("--scene 2 --after 4s", "driving");
  Rgb road = AtGame(before, 548, 482);
  EXPECT_TRUE(Grey(road)) << "road " << +road.r << "," << +road.g << "," << +road.b;
  PngImage after = Shoot("--scene 2 --key Escape@3s --after 5s", "paused");
  Rgb resume = AtGame(after, 548, 482);
  EXPECT_GT(resume.b, resume.r + 25) << "resume " << +resume.r << "," << +resume.g << "," << +resume.b;
}

// The scenario runs in the window and the window closes with it; what the game stored on the
// way is in the same store the headless program reads.
TEST_F(WindowScreenshot, AScenarioInTheWindowLeavesTheGamesWritesInTheSameStore) {
  std::string dir = (data_.Path() / "data").string();
  Outcome r = Window("--data-dir " + dir + " --scenario " + std::string(REDLINE_TESTS_DIR) + "/window/first_run.scenario");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("first_run.scenario: ok"), std::string::npos) << r.output;
  Outcome prefs = Shell(std::string(REDLINE_BIN) + " prefs --data-dir " + dir);
  // The first-run defaults, the spin wheel's closing and the first daily bonus (1000 on the
  // first-run 1000), each written once by the game.
  for (const char* line : {"onceAdded\tint\t1\n", "NotSpin\tint\t1\n", "Currency\tint\t2000\n"})
    EXPECT_NE(prefs.output.find(line), std::string::npos) << line << " in\n" << prefs.output;
}

TEST(PngImageTest, ASavedPictureReadsBackPixelForPixel) {
  TempDir dir;
  PngImage img(37, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) img.Set(x, y, Rgb{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 50), static_cast<uint8_t>(x ^ y)});
  std::string path = (dir.Path() / "p.png").string();
  img.Save(path);
  PngImage back = PngImage::Load(path);
  ASSERT_EQ(back.Width(), 37);
  ASSERT_EQ(back.Height(), 5);
  EXPECT_EQ(back.Bytes(), img.Bytes());
}

TEST(PngImageTest, AFileThatIsNotAPictureIsRefusedWithItsName) {
  TempDir dir;
  std::string path = (dir.Path() / "x.png").string();
  FILE* f = fopen(path.c_str(), "w");
  fputs("hello", f);
  fclose(f);
  try {
    PngImage::Load(path);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path + ": not a PNG file"), std::string::npos) << e.what();
  }
}
