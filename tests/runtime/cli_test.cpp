/*
 * Runs the built redline program through a shell, as a user would, and checks its exit status and
 * its printed text. Each test makes temporary directories for the saved data and, where it needs
 * broken assets, for a small asset tree written on the spot. RunRedline captures the output and
 * StderrOf narrows it to the error stream. The statuses expected are 0 for a good run, 1 for a
 * failed expectation and 2 for input that cannot be read.
 */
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

// With withStderr both streams arrive mixed in output; without it stderr is dropped. The arguments
// go to the shell unquoted, so paths must hold no spaces or shell characters.
Result RunRedline(const std::string& args, bool withStderr = true) {
  std::string cmd = std::string(REDLINE_BIN) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  // A process ended by a signal has no exit code; -1 then matches none of the statuses the tests
  // expect.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// `args` run with stdout dropped; the status and what was written to stderr.
Result StderrOf(const std::string& args) {
  // The order matters: stderr is first pointed at the pipe, then stdout alone goes to /dev/null.
  // The closing # turns the redirection that RunRedline appends into a shell comment, which would
  // otherwise drop stderr as well.
  return RunRedline(args + " 2>&1 >/dev/null #", false);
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
  // The stray comma after "A" is on the second line of the file, hence the ":2:" expected below.
  assets.Write("scenes/boot.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
  Result r = RunRedline("--assets " + assets.Str() + " play --minutes 0.1 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("scenes/boot.json:2:"), std::string::npos) << r.output;
  // The C++ runtime usually prints this word when an exception is not caught, so its absence shows
  // that the error was handled.
  EXPECT_EQ(r.output.find("terminate"), std::string::npos);
}

TEST(CliTest, AMalformedBuildListIsRefusedWithItsPosition) {
  TempDir data, assets;
  // Valid JSON with a wrong type: the index is a string, so the error gives a path inside the
  // document instead of a line.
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
  // Separate directories, so the second run cannot start from what the first one saved.
  TempDir a, b;
  Result first = RunRedline("play --seed 5 --minutes 2.5 --data-dir " + a.Str(), false);
  Result second = RunRedline("play --seed 5 --minutes 2.5 --data-dir " + b.Str(), false);
  // Makes sure a run was really played and scored, as two empty outputs would be equal too.
  EXPECT_NE(first.output.find("run 1 — OneWay"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("  score "), std::string::npos);
  EXPECT_EQ(first.output, second.output);
}

// Assets the loader must refuse: each ends the program with status 2 and one line naming
// the file, never a crash.
TEST(CliTest, BrokenAssetsExitWithTwoAndOneLine) {
  // boot is the whole text of scenes/boot.json, and expected is a piece of the error line it must
  // lead to.
  struct Case {
    const char* name;
    std::string boot;
    const char* expected;
  };
  std::string deep;
  for (int i = 0; i < 12000; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < 12000; ++i) deep += "]}";
  // "self" is a template that includes itself; "cycle" goes from a to b and back, so the error is
  // placed in b. In "syntax" the literal breaks off at the closing bracket, the 17th character.
  const Case cases[] = {
      {"self", R"({"objects": [{"template": "loop"}]})", "templates/loop.json: at /children/0/template: template \"loop\" includes"},
      {"cycle", R"({"objects": [{"template": "a"}]})", "templates/b.json: at /children/0/template: template \"a\" includes"},
      {"deep", "{\"objects\": [" + deep + "]}", "scenes/boot.json:1:"},
      {"unknown", R"({"objects": [{"template": "nope"}]})", "scenes/boot.json: at /objects/0/template: no template"},
      {"syntax", "{\"objects\": [tru]}", "scenes/boot.json:1:17: syntax error while parsing value - invalid literal; last read:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data, assets;
    assets.Write("build.json", R"({"scenes": [{"index": 0, "name": "Boot", "file": "scenes/boot.json"}]})");
    // The templates are written for every case, but only the scene decides which of them are
    // loaded.
    assets.Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})");
    assets.Write("templates/a.json", R"({"name": "A", "children": [{"template": "b"}]})");
    assets.Write("templates/b.json", R"({"name": "B", "children": [{"template": "a"}]})");
    assets.Write("scenes/boot.json", c.boot);
    Result r = StderrOf("--assets " + assets.Str() + " play --minutes 0.1 --data-dir " + data.Str());
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 tests for a prefix: the message has to be the very first thing on
    // stderr.
    EXPECT_EQ(r.output.rfind("redline: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    // The first line break is also the last character, so there is exactly one line.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  }
}
