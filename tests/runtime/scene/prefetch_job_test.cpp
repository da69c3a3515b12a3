#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>
#include "runtime/scene/prefetch_job.h"
#include "tests/support/temp_dir.h"

// Any number of threads may read one scene's files together, the load's own among them: each
// file is read once, templates named at any depth and the ones brought along are all there,
// and a file that does not read is left for the load to report. Names are found in a file's
// text before it parses, spaced or escaped as JSON allows, and again in the parsed file.
namespace {
std::vector<std::string> Names(PrefetchJob& job, const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& t : job.Templates()) names.push_back(t.path.substr(dir.size() + 1));
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(PrefetchJobTest, ThreadsReadingTogetherReadEveryFileOnce) {
  TempDir dir;
  dir.Write("scenes/menu.json", R"({"objects": [{"template": "a"}, {"children": [{"template" :
                                                "b"}, {"template": "a"}]}, {"template": "gh\u006fst", "name": "\"template\": \"b2\""},
                                                {"template": "broken"}, {"template": "../escape"}]})");
  dir.Write("templates/a.json", R"({"name": "A", "children": [{"template": "c"}]})");
  dir.Write("templates/b.json", R"({"name": "B"})");
  dir.Write("templates/c.json", R"({"name": "C", "children": [{"template": "a"}]})");
  dir.Write("templates/car.json", R"({"name": "Car", "children": [{"template": "b"}]})");
  dir.Write("templates/broken.json", R"({"name": )");
  dir.Write("templates/ghost.json", R"({"name": "Ghost"})");
  dir.Write("templates/b2.json", R"({"name": "B2"})");
  for (int threads : {1, 4}) {
    PrefetchJob job(dir.Str(), "scenes/menu.json", {"car", "missing"});
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i) workers.emplace_back([&job] { job.Work(); });
    job.Work();
    for (auto& w : workers) w.join();
    ASSERT_TRUE(job.Scene().has_value()) << threads;
    EXPECT_EQ(Names(job, dir.Str()), (std::vector<std::string>{"templates/a.json", "templates/b.json", "templates/c.json",
                                                                "templates/car.json", "templates/ghost.json"}))
        << threads << " threads";
  }
}

TEST(PrefetchJobTest, ASceneThatDoesNotReadLeavesNothing) {
  TempDir dir;
  dir.Write("scenes/menu.json", R"({"objects": )");
  PrefetchJob job(dir.Str(), "scenes/menu.json", {});
  job.Work();
  EXPECT_FALSE(job.Scene().has_value());
  EXPECT_TRUE(job.Templates().empty());
}
