#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>
#include "runtime/scene/file_stamp.h"
#include "tests/support/param_name.h"
#include "tests/support/temp_dir.h"

// A stamp vouches for a file only while nothing about it has changed, and never for a file
// written so lately that a change could hide within the file system's time tick.
namespace {
struct StampCase {
  std::string what;
  std::function<void(const TempDir&)> after;  // what happens between the stamp and the check
};

class FileStampTest : public ::testing::TestWithParam<StampCase> {};
}  // namespace

TEST(FileStampTest, VouchesForAnAssetUntouchedSinceLongBefore) {
  // The checkout's files were written long before its tests run.
  const std::string file = std::string(REDLINE_ASSETS_DIR) + "/build.json";
  EXPECT_TRUE(FileStamp::Of(file).StillHolds(file));
  EXPECT_FALSE(FileStamp::Of(file + ".missing").StillHolds(file + ".missing"));
}

TEST_P(FileStampTest, DoesNotVouchForAFileWrittenJustNow) {
  TempDir dir;
  const std::string file = (dir.Path() / "a.json").string();
  dir.Write("a.json", R"({"name": "A"})");
  FileStamp stamp = FileStamp::Of(file);
  if (GetParam().after) GetParam().after(dir);
  EXPECT_FALSE(stamp.StillHolds(file));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileStampTest,
    ::testing::Values(StampCase{"left alone", nullptr},
                      StampCase{"rewritten with as many bytes", [](const TempDir& d) { d.Write("a.json", R"({"name": "B"})"); }},
                      StampCase{"removed", [](const TempDir& d) { std::filesystem::remove(d.Path() / "a.json"); }}),
    [](const auto& p) { return ParamName(p.param.what); });
