/*
 * Checks that the sandbox records stay bounded in memory and on disk without losing their totals.
 * The ledger, the analytics and the Solar Engine records each keep a window of recent entries,
 * while counts and sums cover everything since the start. The analytics file is tested for
 * rotation, symbolic links, JSON layout and the settings that limit it. Files are read back after
 * the sandbox that wrote them has gone out of scope, except where a test looks at one still in
 * use.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/engine/debug.h"
#include "platform/engine/scene_manager.h"
#include "runtime/sandbox/ad_ledger.h"
#include "runtime/sandbox/analytics_file_limits.h"
#include "runtime/sandbox/analytics_sandbox.h"
#include "runtime/sandbox/solar_engine_sandbox.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
// Returns the lines without their newlines; a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Logged(const std::string& text) {
  for (const auto& e : ConsoleLog::Entries())
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(BoundedRecordsTest, EachRecordKeepsItsLastWindowWhileCountsSinceTheStartAndTheMarkStayExact) {
  AdLedger ledger;
  // Three windows' worth, so that the window is written over completely and more than once.
  const size_t n = 3 * AdLedger::kWindow;
  for (size_t i = 0; i < n; ++i) ledger.Add("max", i % 2 ? "banner" : "interstitial", "unit", "shown", "", 0.001, 0);
  // Taken between the two batches, so a count from the mark must see the second batch only.
  size_t mark = ledger.Mark();
  for (size_t i = 0; i < n; ++i) ledger.Add("admob", "banner", "unit-" + std::to_string(i), "paid", "", 0.002, 0);
  EXPECT_EQ(ledger.Entries().size(), AdLedger::kWindow);
  EXPECT_EQ(ledger.Total(), 2 * n);
  EXPECT_EQ(ledger.Entries().back().unit, "unit-" + std::to_string(n - 1));
  // By now the window holds only admob entries, so this count cannot come from the entries still
  // kept. An empty argument matches everything.
  EXPECT_EQ(ledger.Count("max", "", "shown"), static_cast<int>(n));
  EXPECT_EQ(ledger.Count("max", "banner", "shown"), static_cast<int>(n / 2));
  EXPECT_EQ(ledger.Count("", "", "", mark), static_cast<int>(n));
  EXPECT_EQ(ledger.Count("max", "", "", mark), 0);

  AnalyticsSandbox analytics("");
  for (size_t i = 0; i < 3 * AnalyticsSandbox::kWindow; ++i)
    analytics.LogEvent("ad_impression", {{"ad_unit_name", std::string("a-long-ad-unit-identifier")}, {"value", 0.5}});
  EXPECT_EQ(analytics.Events().size(), AnalyticsSandbox::kWindow);
  EXPECT_EQ(analytics.Count("ad_impression"), static_cast<int>(3 * AnalyticsSandbox::kWindow));
  // 3 windows of events at 0.5 each add up to 1.5 times the window.
  EXPECT_DOUBLE_EQ(analytics.ValueSum("ad_impression"), 1.5 * AnalyticsSandbox::kWindow);

  SolarEngineSandbox solar;
  AdImpressionAttributes report;
  report.ecpm = 2.0;
  for (size_t i = 0; i < 3 * SolarEngineSandbox::kWindow; ++i) solar.TrackAdImpression(report);
  EXPECT_EQ(solar.Reports().size(), SolarEngineSandbox::kWindow);
  EXPECT_EQ(solar.Total(), 3 * SolarEngineSandbox::kWindow);
  // An ecpm is revenue per thousand impressions: 2.0 gives 0.002 for each report, and three
  // windows of reports give 0.006 times the window.
  EXPECT_NEAR(solar.TotalRevenue(), 0.006 * SolarEngineSandbox::kWindow, 1e-9);
}

TEST(BoundedRecordsTest, TheAnalyticsFileRotatesAtItsLimitKeepingTheLastFiles) {
  TempDir data;
  const std::string line = R"({"name":"EnterInTimeAttackMode","params":{}})";  // 45 bytes and a newline
  {
    // A line takes 46 bytes, so four make 184 and a fifth would make 230, over the limit of 200.
    // The second limit keeps two older files beside the current one.
    AnalyticsSandbox analytics(data.Str(), AnalyticsFileLimits{200, 2});
    for (int i = 0; i < 20; ++i) analytics.LogEvent("EnterInTimeAttackMode");
  }
  // Four lines to a file: 20 lines made five files, of which the oldest two are gone.
  for (const char* name : {"analytics.jsonl", "analytics.jsonl.1", "analytics.jsonl.2"}) {
    ASSERT_TRUE(fs::exists(data.Path() / name)) << name;
    EXPECT_LE(fs::file_size(data.Path() / name), 200u) << name;
    EXPECT_EQ(Lines(data.Path() / name), std::vector<std::string>(4, line)) << name;
  }
  EXPECT_FALSE(fs::exists(data.Path() / "analytics.jsonl.3"));
  // A new session appends to the current file and rotates it when it is full.
  AnalyticsSandbox again(data.Str(), AnalyticsFileLimits{200, 2});
  // The current file already holds 184 bytes, so it is rotated first and the new line stands alone
  // in a fresh file.
  again.LogEvent("EnterInTimeAttackMode");
  EXPECT_EQ(Lines(data.Path() / "analytics.jsonl").size(), 1u);
}

TEST(BoundedRecordsTest, TheAnalyticsFileIsNeverWrittenThroughASymbolicLink) {
  TempDir data, elsewhere;
  const fs::path target = elsewhere.Path() / "foreign.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // sandbox starts.
  std::ofstream(target) << "not ours\n";
  fs::create_symlink(target, data.Path() / "analytics.jsonl");
  AnalyticsSandbox analytics(data.Str());
  analytics.LogEvent("impressionCall");
  EXPECT_EQ(Lines(target), std::vector<std::string>{"not ours"});
  EXPECT_TRUE(Logged("analytics: not writing " + (data.Path() / "analytics.jsonl").string() +
                     ": it is a symbolic link; events are kept in memory only"));
  // The refusal concerns the file only; the event still counts in memory.
  EXPECT_EQ(analytics.Count("impressionCall"), 1);
}

TEST(BoundedRecordsTest, AnalyticsLinesEscapeTextAndKeepTheNumberLayout) {
  TempDir data;
  {
    AnalyticsSandbox analytics(data.Str());
    analytics.LogEvent("e", {{"text", std::string("a\"b\\c\n\x01")},
                             {"small", 0.0007},
                             {"tiny", 1e-05},
                             {"whole", 2.0},
                             {"big", 1e20},
                             {"count", int64_t{-7}}});
  }
  EXPECT_EQ(Lines(data.Path() / "analytics.jsonl"),
            std::vector<std::string>{R"({"name":"e","params":{"text":"a\"b\\c\n\u0001","small":0.0007,"tiny":1e-05,)"
                                     R"("whole":2.0,"big":1e+20,"count":-7}})"});
}

TEST(BoundedRecordsTest, TheAnalyticsFileLimitsComeFromTheSandboxSettingsAndRefuseBadValues) {
  TempDir assets;
  assets.Write("analytics.json", R"({"keepFiles": 2})");
  AnalyticsFileLimits limits = LoadAnalyticsFileLimits(assets.Str() + "/analytics.json");
  EXPECT_EQ(limits.keepFiles, 2);
  // A key left out of the file keeps its built-in default.
  EXPECT_EQ(limits.rotateBytes, AnalyticsFileLimits{}.rotateBytes);
  // In turn: a negative count, a size that is too small, a value of the wrong type and an unknown
  // key.
  for (const char* bad : {R"({"keepFiles": -1})", R"({"rotateBytes": 10})", R"({"rotateBytes": "big"})", R"({"keep": 1})"}) {
    assets.Write("analytics.json", bad);
    // Caught by hand because the message is checked too: it must name the file. An exception of
    // another type escapes and fails the test.
    try {
      LoadAnalyticsFileLimits(assets.Str() + "/analytics.json");
      ADD_FAILURE() << bad << " was taken";
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("analytics.json"), std::string::npos) << e.what();
    }
  }
}
