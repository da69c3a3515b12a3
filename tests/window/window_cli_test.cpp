// `redline window` refuses what it cannot use with one line that says what and where.
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <sys/wait.h>

namespace {
// One refused call: args follows `window` on the command line, and message is the whole standard
// error, newline included, so one extra line fails the case.
struct BadCall {
  // Becomes the gtest instance name, so it must be unique and hold only letters, digits and '_'.
  const char* name;
  const char* args;
  const char* message;
};

// The last case has no malformed option; what stops it is the display that RunWindow takes away.
const BadCall kBadCalls[] = {
    {"SizeTooSmall", "--size 12x5", "redline: --size: expected a window size WIDTHxHEIGHT of whole pixels from 64 to 8192, got 12x5\n"},
    {"ClickWithoutTime", "--click 5,5", "redline: --click: expected a click X,Y@SECONDS such as 60,660@2s, got 5,5\n"},
    {"NegativeWait", "--after -1s", "redline: --after: expected a time in seconds such as 5s, from 0 to 1e6, got -1s\n"},
    {"SwipeWithoutEnd", "--swipe 5,5@2s", "redline: --swipe: expected a swipe X1,Y1:X2,Y2@SECONDS such as 300,360:900,360@2s, got 5,5@2s\n"},
    {"KeyWithoutTime", "--key Escape", "redline: --key: expected a key tap KEY@SECONDS such as Escape@2s, got Escape\n"},
    {"NoDisplay", "--data-dir /nonexistent-redline-window",
     "redline window: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run it in a desktop session or under xvfb-run\n"},
};

class WindowCliTest : public ::testing::TestWithParam<BadCall> {};

// Runs `<program> window <args>` without a display; its standard error and exit code.
std::string RunWindow(const std::string& program, const std::string& args, int& code) {
  // The order of the redirections matters: standard error is pointed at the pipe first, then
  // standard output alone is discarded. Swapped, both would go to /dev/null and the result would
  // be empty.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + program + " window " + args + " 2>&1 >/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  // A program killed by a signal has no exit code; -1 keeps a crash from passing as the expected
  // 2.
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST_P(WindowCliTest, ExitsWithTwoAndOneLine) {
  int code = 0;
  EXPECT_EQ(RunWindow(REDLINE_BIN, GetParam().args, code), GetParam().message);
  EXPECT_EQ(code, 2);
}

// The window is drawn by the client program beside `redline`; a `redline` alone says so.
TEST(WindowClientTest, ARedlineWithoutItsWindowClientBesideItSaysWhichFileIsMissing) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at once out of each other's directory.
  const fs::path dir = fs::path(REDLINE_BIN).parent_path() / ("lonely-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::error_code linked;
  // A hard link avoids copying the binary. Where none can be made, the error lands in `linked`
  // instead of being thrown, and the copy below takes over.
  fs::create_hard_link(REDLINE_BIN, dir / "redline", linked);
  if (linked) fs::copy_file(REDLINE_BIN, dir / "redline", fs::copy_options::overwrite_existing);
  int code = 0;
  std::string out = RunWindow((dir / "redline").string(), "", code);
  fs::remove_all(dir);
  EXPECT_EQ(out, "redline: cannot start the window client " + (dir / "redline-window").string() + ": No such file or directory\n");
  EXPECT_EQ(code, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowCliTest, ::testing::ValuesIn(kBadCalls),
                         [](const ::testing::TestParamInfo<BadCall>& p) { return std::string(p.param.name); });
}  // namespace
