/*
 * Checks how ad sandbox settings are read from a JSON file and from scenario lines, and the exact
 * wording when they are refused. Two helpers turn a bad input into its error text: one loads a
 * temporary ads.json, the other runs a one-line script. The remaining tests load good settings and
 * read them back per network and format.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "apps/redline/scenario_runner.h"
#include "platform/engine/scene_manager.h"
#include "runtime/sandbox/ad_knobs.h"
#include "tests/support/asset_error.h"
#include "tests/support/temp_dir.h"

namespace {
// Returns the message from "ads.json" onwards, which drops the temporary directory that differs
// between runs. An empty message means the file loaded; it is returned as it is, because substr
// would throw on the failed find.
std::string LoadError(const std::string& json) {
  TempDir dir;
  dir.Write("ads.json", json);
  std::string m = AssetErrorOf([&] { AdKnobs().LoadFile(dir.Str() + "/ads.json"); });
  return m.empty() ? m : m.substr(m.find("ads.json"));
}

// Expects exit code 2 for a refused script and returns what the runner wrote to its error stream.
std::string ScenarioError(const std::string& line) {
  TempDir data;
  std::ostringstream out, err;
  ScenarioRunner runner(ScenarioOptions{REDLINE_ASSETS_DIR, data.Str()}, out, err);
  EXPECT_EQ(runner.RunText("t.scenario", line + "\n"), 2);
  return err.str();
}
}  // namespace

TEST(AdKnobsTest, ABadSandboxFileIsRefusedWithItsPathAndJsonPosition) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"max": {"interstitial": {"latency": "slow"}}})",
       "ads.json: at /max/interstitial/latency: expected a number, got the text \"slow\""},
      {R"({"max": {"rewardedinterstitial": {}}})", "ads.json: at /max/rewardedinterstitial: max serves no format \"rewardedinterstitial\""},
      {R"({"admob": {"banner": {"colour": 1}}})", "ads.json: at /admob/banner/colour: unknown ad setting \"colour\""},
      {R"({"admob": {"rewarded": {"outcome": "skipped"}}})",
       "ads.json: at /admob/rewarded/outcome: outcome is watched, closed or failed, got \"skipped\""},
      {R"({"admob": {"appopen": {"length": -1}}})", "ads.json: at /admob/appopen/length: expected 0 or more seconds"},
      {"{\"admob\": {\n  \"interstitial\": {\"fill\": tru}}}", "ads.json:2:"},
  };
  // rfind with position 0 matches only at the start, so a case may give just the beginning of a
  // message. The syntax error case does so: it fixes the line, 2, and leaves the parser's wording
  // open.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.json).rfind(c.message, 0), 0u) << LoadError(c.json);
}

TEST(AdKnobsTest, TheShippedSandboxDefaultsLoad) {
  AdKnobs knobs;
  knobs.LoadFile(std::string(REDLINE_ASSETS_DIR) + "/sandbox/ads.json");
  // The space at the end is part of the expected name.
  EXPECT_EQ(knobs.Get("max", "banner").network, "Google AdMob ");
  EXPECT_TRUE(knobs.Get("admob", "rewardedinterstitial").fill);
}

TEST(AdKnobsTest, ScenarioSettingsChangeOneFormatOfOneNetwork) {
  AdKnobs knobs;
  // An underscore in the network value is read as a space, so "Google_AdMob_" comes back as
  // "Google AdMob " with its final space.
  for (const char* s : {"fill=no", "latency=0.5s", "outcome=closed", "length=3", "network=Google_AdMob_", "revenue=0.004",
                        "order=reordered", "duplicate=yes", "error=2", "refresh=0"})
    knobs.Apply("max", "interstitial", s);
  const AdBehaviour& b = knobs.Get("max", "interstitial");
  EXPECT_FALSE(b.fill);
  EXPECT_DOUBLE_EQ(b.latency, 0.5);
  EXPECT_EQ(b.outcome, ShowOutcome::ClosedEarly);
  EXPECT_EQ(b.network, "Google AdMob ");
  EXPECT_EQ(b.errorCode, 2);
  EXPECT_TRUE(b.duplicate);
  // Another format of the same network keeps its fill.
  EXPECT_TRUE(knobs.Get("max", "rewarded").fill);
}

TEST(AdScenarioTest, BadAdLinesAreRefusedBeforeTheScriptRuns) {
  // This format is refused for max only; admob has it, as the test of the shipped defaults shows.
  EXPECT_NE(ScenarioError("ads max.rewardedinterstitial fill=no").find(
                "t.scenario:1: max serves interstitial, rewarded, appopen, banner, mrec; got \"rewardedinterstitial\""),
            std::string::npos);
  EXPECT_NE(ScenarioError("ads admob.interstitial fill=maybe").find("t.scenario:1: fill is yes or no, got \"maybe\""),
            std::string::npos);
  EXPECT_NE(ScenarioError("ads admob.banner speed=3").find("t.scenario:1: unknown ad setting \"speed\""), std::string::npos);
  EXPECT_NE(ScenarioError("expect ad max.interstitial watched").find("unknown ad event \"watched\""), std::string::npos);
  EXPECT_NE(ScenarioError("expect ad max.interstitial shown count many").find("expected a count, got \"many\""),
            std::string::npos);
  EXPECT_NE(ScenarioError("expect event").find("expected: event NAME [where PARAM OP VALUE]... [count N]"), std::string::npos);
}
