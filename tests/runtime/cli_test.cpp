#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include "tests/support/temp_dir.h"

namespace {
struct Result {
  int status;
  std::string output;
};

Result RunRedline(const std::string& args, bool withStderr = true) {
  std::string cmd = std::string(REDLINE_BIN) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

const std::string kErrors = std::string(REDLINE_TESTS_DIR) + "/scenario_errors/";
}  // namespace

TEST(CliTest, AScenarioLineThatDoesNotParseExitsWithTwoAndNamesTheLine) {
  TempDir data;
  Result r = RunRedline("scenario --data-dir " + data.Str() + " " + kErrors + "bad_line.scenario");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("bad_line.scenario:3: expected one of == != < <= > >=, got \"===\""), std::string::npos) << r.output;
}

TEST(CliTest, AFailedExpectationNamesTheLineAndWhatWasSeen) {
  TempDir data;
  Result r = RunRedline("scenario --data-dir " + data.Str() + " " + kErrors + "failed_expect.scenario");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("failed_expect.scenario:3: expected scene 1 got scene 0 \"Boot\""), std::string::npos) << r.output;
}

TEST(CliTest, AMalformedSceneFileExitsWithTwoAndOneClearLine) {
  TempDir data, assets;
  assets.Write("build.json", R"({"scenes": [{"index": 0, "name": "Boot", "file": "scenes/boot.json"}]})");
  assets.Write("scenes/boot.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
  Result r = RunRedline("--assets " + assets.Str() + " play --minutes 0.1 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("scenes/boot.json:2:"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("terminate"), std::string::npos);
}

TEST(CliTest, AMalformedBuildListIsRefusedWithItsPosition) {
  TempDir data, assets;
  assets.Write("build.json", R"({"scenes": [{"index": "zero", "name": "Boot", "file": "scenes/boot.json"}]})");
  Result r = RunRedline("--assets " + assets.Str() + " play --minutes 0.1 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("build.json: at /scenes/0/index: expected a whole number"), std::string::npos) << r.output;
}

TEST(CliTest, PlayReachesTheMenuAndPrefsListsTheStore) {
  TempDir data;
  Result r = RunRedline("play --minutes 0.1 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("final scene     1 \"MainMenu\""), std::string::npos) << r.output;
  Result prefs = RunRedline("prefs --data-dir " + data.Str());
  EXPECT_EQ(prefs.status, 0);
  EXPECT_NE(prefs.output.find("MusicVolume\tfloat\t1"), std::string::npos) << prefs.output;
}

TEST(CliTest, PlayReplaysTheSameRunsForTheSameSeed) {
  TempDir a, b;
  Result first = RunRedline("play --seed 5 --minutes 2.5 --data-dir " + a.Str(), false);
  Result second = RunRedline("play --seed 5 --minutes 2.5 --data-dir " + b.Str(), false);
  EXPECT_NE(first.output.find("run 1 — OneWay"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("  score "), std::string::npos);
  EXPECT_EQ(first.output, second.output);
}
