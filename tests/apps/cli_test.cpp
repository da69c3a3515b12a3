/*
 * Runs the built redline program through a shell and checks what its user would see: the exit
 * status, the wording of messages and, in several tests, the exact number of lines. RunRedline
 * starts the process and collects its output, and StderrOf narrows that to the error stream. Tests
 * write scripts or assets into temporary directories, pass those as arguments and compare the
 * result. Throughout, status 0 means success, 1 a scenario expectation that failed, and 2 input or
 * a data directory that was refused.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include "runtime/storage/sqlite_prefs_store.h"
#include "tests/support/temp_dir.h"

namespace {
// What one finished process left behind; both helpers return it by value, so nothing of the pipe
// outlives the call.
struct Result {
  // The exit code, or -1 if the process did not exit normally, for example when a signal killed
  // it. A crash therefore never matches an expected 0, 1 or 2.
  int status;
  std::string output;
};

// Goes through popen, so `args` is shell text: spaces split it and redirections or a # in it take
// effect, which StderrOf relies on. With `withStderr` both streams arrive mixed in one string;
// without it stderr is discarded, for tests that compare stdout exactly.
Result RunRedline(const std::string& args, bool withStderr = true) {
  std::string cmd = std::string(REDLINE_BIN) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  // The pipe is read to its end before the close. Closing first could cut off a child that is
  // still writing, and its status would then not be its own.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// `args` run with stdout dropped; the status and what was written to stderr.
Result StderrOf(const std::string& args) {
  // The order matters: stderr is first pointed at the pipe, then stdout alone is sent to
  // /dev/null. Swapped, both would be dropped. The trailing # turns the redirection that
  // RunRedline appends into a shell comment; otherwise it would discard stderr again.
  return RunRedline(args + " 2>&1 >/dev/null #", false);
}

// Directory of the scripts kept on disk for the two tests below; the temporary directories hold
// only what a test writes itself.
const std::string kErrors = std::string(REDLINE_TESTS_DIR) + "/scenario_errors/";
}  // namespace

TEST(CliTest, AScenarioLineThatDoesNotParseExitsWithTwoAndNamesTheLine) {
  TempDir data;
  Result r = RunRedline("scenario --data-dir " + data.Str() + " " + kErrors + "bad_line.scenario");
  EXPECT_EQ(r.status, 2);
  // The operator === starts with a valid one, so this also shows that the whole token is read
  // before it is judged.
  EXPECT_NE(r.output.find("bad_line.scenario:3: expected one of == != < <= > >=, got \"===\""), std::string::npos) << r.output;
}

TEST(CliTest, AFailedExpectationNamesTheLineAndWhatWasSeen) {
  TempDir data;
  Result r = RunRedline("scenario --data-dir " + data.Str() + " " + kErrors + "failed_expect.scenario");
  // A script that parses but whose expectation does not hold gives 1, which lets a caller tell a
  // failed check from a script that could not be read.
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
  // The C++ runtime prints "terminate called" when an exception escapes, so its absence shows that
  // the parse error was caught and reported.
  EXPECT_EQ(r.output.find("terminate"), std::string::npos);
}

TEST(CliTest, AMalformedBuildListIsRefusedWithItsPosition) {
  TempDir data, assets;
  // The file is valid JSON but the index is text, so the message gives the path to the value
  // inside the document instead of a line and column.
  assets.Write("build.json", R"({"scenes": [{"index": "zero", "name": "Boot", "file": "scenes/boot.json"}]})");
  Result r = RunRedline("--assets " + assets.Str() + " play --minutes 0.1 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("build.json: at /scenes/0/index: expected a whole number"), std::string::npos) << r.output;
}

TEST(CliTest, PlayReachesTheMenuAndPrefsListsTheStore) {
  TempDir data;
  // 0.1 minutes is six seconds of play, which must be enough to leave the boot scene and arrive in
  // scene 1.
  Result r = RunRedline("play --minutes 0.1 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("final scene     1 \"MainMenu\""), std::string::npos) << r.output;
  // A second process reads the same directory, so the value must have reached the disk before the
  // first one ended.
  Result prefs = RunRedline("prefs --data-dir " + data.Str());
  EXPECT_EQ(prefs.status, 0);
  EXPECT_NE(prefs.output.find("MusicVolume\tfloat\t1"), std::string::npos) << prefs.output;
}

TEST(CliTest, PrefsPrintsStoredControlCharactersEscaped) {
  TempDir data;
  {
    // The inner block closes the store before the program starts. Left open, it would hold the
    // directory and the listing would be refused, as the next test shows.
    SqlitePrefsStore store(data.Path());
    // Printed raw, this key would end its line and show a false Currency entry of 999999 on the
    // next, and the value would send clear-screen and colour codes to the terminal.
    store.SetString("Name\nCurrency\tint\t999999", "\x1b[2J\x1b[31mred\r\xff");
    store.SetInt("plain", 3);
  }
  Result prefs = RunRedline("prefs --data-dir " + data.Str(), false);
  EXPECT_EQ(prefs.status, 0);
  // Exact equality proves that two entries give two lines. The tabs between the columns are real,
  // while those inside the key appear as \x09.
  EXPECT_EQ(prefs.output,
            "Name\\x0aCurrency\\x09int\\x09999999\tstring\t\"\\x1b[2J\\x1b[31mred\\x0d\\xff\"\n"
            "plain\tint\t3\n");
}

// The running session keeps its directory; the newcomer stops at once with one line.
TEST(CliTest, PlayOnADataDirectoryInUseStopsAtStart) {
  TempDir data;
  SqlitePrefsStore running(data.Path());
  running.SetInt("Currency", 5);
  // Both commands need the store, the listing too, so neither may open it while another process
  // has it.
  for (const char* command : {"play --minutes 0.1", "prefs"}) {
    SCOPED_TRACE(command);
    Result r = StderrOf(std::string(command) + " --data-dir " + data.Str());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "redline: cannot open stored settings at " + data.Str() +
                            "/prefs.db: data directory in use by another process\n");
  }
  // The refused processes must not have disturbed the owner: it can still write, and reads back 6
  // rather than the earlier 5.
  running.SetInt("Currency", 6);
  EXPECT_EQ(running.GetInt("Currency"), 6);
}

// A seed whose first run ends within the session, so that the output holds a run's totals.
TEST(CliTest, PlayReplaysTheSameRunsForTheSameSeed) {
  // Each run gets its own directory. With a shared one the second would start from the coins and
  // settings saved by the first, and the outputs could differ for that reason alone.
  TempDir a, b;
  Result first = RunRedline("play --seed 2 --minutes 2.5 --data-dir " + a.Str(), false);
  Result second = RunRedline("play --seed 2 --minutes 2.5 --data-dir " + b.Str(), false);
  // These two checks come first because two outputs that both lack a finished run would also be
  // equal and prove little.
  EXPECT_NE(first.output.find("run 1 — OneWay"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("  score "), std::string::npos);
  EXPECT_EQ(first.output, second.output);
}

TEST(CliTest, PlayOfflineCompletesWithTheFallbackSwitchesAndReplaysTheSameOutput) {
  TempDir a, b, online;
  Result first = RunRedline("play --offline --seed 4 --minutes 5 --data-dir " + a.Str(), false);
  Result second = RunRedline("play --offline --seed 4 --minutes 5 --data-dir " + b.Str(), false);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.output, second.output);
  EXPECT_NE(first.output.find("  remote config   fallback F"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("  no-internet     panel shown "), std::string::npos) << first.output;
  // The contrast case: with the same seed but without --offline, the configuration is applied and
  // events are sent, so the fallback lines above come from the switch and not from the seed.
  Result connected = RunRedline("play --seed 4 --minutes 1 --data-dir " + online.Str(), false);
  EXPECT_NE(connected.output.find("  remote config   applied"), std::string::npos) << connected.output;
  EXPECT_NE(connected.output.find("  events sent     EnterInTillCrashMode 1"), std::string::npos) << connected.output;
}

TEST(CliTest, TheNetworkSwitchTakesRealOrSandboxOnly) {
  // The value is refused by name on stderr; stdout is dropped, so a message printed there would
  // not satisfy the check.
  Result r = StderrOf("play --network wifi --minutes 0.1");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--network"), std::string::npos) << r.output;
}

namespace {
// A script that must stop with exit status 2 and one line "s.scenario:LINE: <what>".
struct RefusedScript {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  const char* script;
  int line;
  // Looked for as a part of the output, so it may leave out the end of a message but must match
  // its wording.
  const char* what;
};

// Many numbers here are valid as a double but not in their target type: a seed of -1 would wrap to
// 4294967295 as an unsigned 32-bit value, and 1e39 is finite as a double but above the largest
// float. CallAfterFresh shows that fresh also ends a running app, so a launch earlier in the
// script is not enough.
const RefusedScript kRefusedScripts[] = {
    // Commands that act on the app's objects while no app runs.
    {"SetBeforeLaunch", "fresh\nset DATASAVER.Coins 5\n", 2, "set DATASAVER.Coins needs a running app"},
    {"CallAfterFresh", "launch\nfresh\ncall DATASAVER.AddCoins(5)\n", 3, "call DATASAVER.AddCoins(5) needs a running app"},
    {"TapBeforeLaunch", "tap Menu/Play\n", 1, "tap Menu/Play needs a running app"},
    {"PressBeforeLaunch", "press HUD/Gas\n", 1, "press HUD/Gas needs a running app"},
    {"PlaceBeforeLaunch", "place HUD 0 0 0\n", 1, "place HUD needs a running app"},
    {"ActivateBeforeLaunch", "activate HUD\n", 1, "activate HUD needs a running app"},
    {"RelaunchBeforeLaunch", "relaunch\n", 1, "relaunch needs a running app"},
    // Numbers out of range are refused before they are converted.
    {"NegativeSeed", "seed -1\n", 1, "expected a seed, a whole number from 0 to 4294967295, got -1"},
    {"HugeSeed", "seed 1e300\n", 1, "expected a seed, a whole number from 0 to 4294967295, got 1e300"},
    {"HugeFrameCount", "run 1e19 frames\n", 1, "expected a frame count, a whole number from 0 to 1000000000, got 1e19"},
    {"HugeDuration", "run 1e300s\n", 1, "a duration is at most 10000000s, got 1e300s"},
    {"HugeMemory", "device memory 1e30\n", 1, "expected a memory size in MB, a whole number from 0 to 2147483647, got 1e30"},
    {"HugeCount", "launch\nexpect event ad_impression count 1e30\n", 2, "expected a count, a whole number from 0 to 2147483647, got 1e30"},
    {"NegativeCount", "expect ad max.interstitial shown count -5\n", 1, "expected a count, a whole number from 0 to 2147483647, got -5"},
    {"HugeBuildIndex", "load 99999999999\n", 1, "expected a build index, a whole number from 0 to 2147483647, got 99999999999"},
    {"HugeClockMove", "clock +99999999999999999999d\n", 1, "a clock move is at most 300000000000 s"},
    {"InfiniteLiteral", "expect DATASAVER.Coins == inf\n", 1, "a number must be finite and within float range (about 3.4e38), got inf"},
    {"HugeLiteral", "set pref float Volume 1e39\n", 1, "a number must be finite and within float range (about 3.4e38), got 1e39"},
    // Lines of the newer commands that do not parse.
    {"PressWithoutPath", "press\n", 1, "expected: press PATH"},
    {"PlaceWithoutZ", "place HUD 1 2\n", 1, "expected: place PATH X Y Z [YAW]"},
    {"PlaceNotANumber", "place HUD 1 2 x\n", 1, "expected a coordinate in metres, got \"x\""},
    {"DeactivateTwoPaths", "deactivate A B\n", 1, "expected: deactivate PATH"},
    {"BadVector", "expect Rigidbody.velocity == vec(1, 2, nan)\n", 1, "expected vec(x, y), vec(x, y, z) or rgba(r, g, b, a) of finite numbers"},
    {"UnclosedVector", "expect Rigidbody.velocity == vec(1, 2\n", 1, "unclosed parenthesis in vec(1, 2"},
    {"UnknownStaticEvent", "expect raised DATASAVER.NoSuchEvent\n", 1, "unknown static event \"DATASAVER.NoSuchEvent\""},
    {"EventFilterWithoutValue", "expect event ad_impression where value >\n", 1, "expected: where NAME OP VALUE"},
    {"SolarTrailingWord", "expect solar count 1 extra\n", 1, "expected: solar [where FIELD OP VALUE]... [count N]"},
    {"LogExactlyUnquoted", "expect log exactly A\n", 1, "expected \"quoted text\", got A"},
    {"AlphaWithoutValue", "expect alpha HUD/Fade ==\n", 1, "expected: alpha PATH OP VALUE"},
    {"AndroidBadSwitch", "android fail maybe\n", 1, "expected: android fail on|off"},
    {"AndroidStartedUnquoted", "expect android started X\n", 1, "expected \"quoted text\", got X"},
    {"ConsentUnknownSetting", "consent colour=red\n", 1, "unknown consent setting \"colour\""},
    {"ConsentBadStatus", "consent status=maybe\n", 1, "status is unknown, notrequired, required or obtained, got maybe"},
    {"ConsentConditionBadStatus", "expect consent status == maybe\n", 1, "consent status is unknown, notrequired, required or obtained"},
    {"RelaunchWithArgument", "relaunch now\n", 1, "expected: relaunch"},
};
// The listing shows the case by its name rather than by its bytes, which hold pointers.
void PrintTo(const RefusedScript& c, std::ostream* os) { *os << c.name; }
}  // namespace

// Has no state of its own; it only ties the table to the test body.
class RefusedScriptTest : public ::testing::TestWithParam<RefusedScript> {};

TEST_P(RefusedScriptTest, ExitsWithTwoAndOneLineNamingTheLine) {
  const RefusedScript& c = GetParam();
  TempDir data, dir;
  dir.Write("s.scenario", c.script);
  // The script is named by its full path because the program repeats that path in its message, and
  // the prefix below is built from the same text.
  Result r = RunRedline("scenario --data-dir " + data.Str() + " " + dir.Str() + "/s.scenario");
  EXPECT_EQ(r.status, 2) << r.output;
  std::string prefix = dir.Str() + "/s.scenario:" + std::to_string(c.line) + ": ";
  // Searching backwards from position 0 can match only at the very start, so this means "begins
  // with". Nothing may be printed ahead of the error.
  EXPECT_EQ(r.output.rfind(prefix, 0), 0u) << r.output;
  EXPECT_NE(r.output.find(c.what), std::string::npos) << r.output;
  // Both streams are in the output, so one line break in total rules out a second message as well
  // as normal output before the stop.
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// The table's names go in unchanged as test names, so a new row needs a name that is not yet used.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedScriptTest, ::testing::ValuesIn(kRefusedScripts),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CliTest, PlayRefusesMinutesThatAreNotANumberOrTooMany) {
  TempDir data;
  // nan needs its own case because each ordered comparison with it is false, so a test for "too
  // small or too large" alone would let it pass. 1e17 is a proper number but over the maximum.
  for (const char* minutes : {"nan", "1e17", "-1"}) {
    Result r = RunRedline(std::string("play --minutes ") + minutes + " --data-dir " + data.Str());
    EXPECT_EQ(r.status, 2) << minutes;
    // The message repeats the value as typed, so 1e17 must not come back as a converted number.
    EXPECT_EQ(r.output, std::string("redline: --minutes: expected a number of minutes above 0 and at most 10000000, got ") +
                            minutes + "\n");
  }
}

TEST(CliTest, TheTitlesAppOpenFlagDoesNotLeakIntoTheNextFile) {
  // The first file boots to the menu (the title asks for its app-open ad and sets
  // SceneChanger.adShown); the second must find a new run of the app.
  TempDir data, dir;
  // Ends by checking that the flag is set. Without that, the second file could find it false
  // simply because it never became true.
  const char* boot = "fresh\nlaunch\nrun until scene MainMenu within 10s\nexpect SceneChanger.adShown == true\n";
  dir.Write("a.scenario", boot);
  // The flag is checked before fresh as well as after it, so it must already be reset when the
  // second file begins.
  dir.Write("b.scenario", "expect SceneChanger.adShown == false\nfresh\nexpect SceneChanger.adShown == false\n"
                          "launch\nrun until scene MainMenu within 10s\nexpect AdsManager.ShowedAppOpenAtStart == true\n");
  // Both files go to one process on purpose: static fields survive between files only there, and
  // two separate runs could not show a leak.
  Result r = RunRedline("scenario --data-dir " + data.Str() + " " + dir.Str() + "/a.scenario " + dir.Str() + "/b.scenario");
  EXPECT_EQ(r.status, 0) << r.output;
}

// Assets the loader must refuse: each ends the program with status 2 and one line naming
// the file, never a crash.
TEST(CliTest, BrokenAssetsExitWithTwoAndOneLine) {
  struct Case {
    const char* name;
    std::string boot;
    const char* expected;
  };
  std::string deep;
  for (int i = 0; i < 12000; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < 12000; ++i) deep += "]}";
  // In "self" the template includes itself; in "cycle" a includes b and b includes a, so the error
  // is placed in b.json, where the circle closes. In "syntax" column 17 is the closing bracket:
  // tru takes columns 14 to 16, and the literal breaks at the next character.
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
    // The looping templates are on disk in each case, even where the scene does not use them.
    // "unknown" and "syntax" must still report their own error.
    assets.Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})");
    assets.Write("templates/a.json", R"({"name": "A", "children": [{"template": "b"}]})");
    assets.Write("templates/b.json", R"({"name": "B", "children": [{"template": "a"}]})");
    assets.Write("scenes/boot.json", c.boot);
    Result r = StderrOf("--assets " + assets.Str() + " play --minutes 0.1 --data-dir " + data.Str());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output.rfind("redline: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    // The first line break must be the last character, so there is exactly one line and it is
    // complete. Empty output is caught by the prefix check above.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
  }
}
