// `redline window` refuses what it cannot use with one line that says what and where.
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {
struct BadCall {
  const char* name;
  const char* args;
  const char* message;
};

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

TEST_P(WindowCliTest, ExitsWithTwoAndOneLine) {
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(REDLINE_BIN) + " window " +
                    GetParam().args + " 2>&1 >/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_EQ(out, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowCliTest, ::testing::ValuesIn(kBadCalls),
                         [](const ::testing::TestParamInfo<BadCall>& p) { return std::string(p.param.name); });
}  // namespace
