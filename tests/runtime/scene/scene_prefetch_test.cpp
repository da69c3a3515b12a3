#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/asset_error.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/param_name.h"

// The scene after the boot is read while the boot plays. Its load must build what the files
// hold when it happens: a file written after the launch is read anew, and a bad one is
// refused with the same message as without the read-ahead.
namespace {
struct PrefetchCase {
  std::string what;
  std::string sceneAfterLaunch;     // written after the launch, unless empty
  std::string templateAfterLaunch;  // likewise
  std::vector<std::string> roots;   // the menu's root objects, in order; empty when refused
  std::string error;                // part of the refusal
};

class ScenePrefetchTest : public EngineFixture, public ::testing::WithParamInterface<PrefetchCase> {};

const char* kMenu = R"({"objects": [{"template": "crate"}, {"name": "Plain A"}]})";

}  // namespace

TEST_P(ScenePrefetchTest, TheMenuBuildsWhatItsFilesHoldWhenItLoads) {
  const PrefetchCase& c = GetParam();
  assets.Write("templates/crate.json", R"({"name": "Crate A", "children": [{"template": "lid"}]})");
  assets.Write("templates/lid.json", R"({"name": "Lid"})");
  StartEngine({{"Boot", R"({"objects": []})"}, {"Menu", kMenu}});
  if (!c.sceneAfterLaunch.empty()) assets.Write("scenes/Menu.json", c.sceneAfterLaunch);
  if (!c.templateAfterLaunch.empty()) assets.Write("templates/crate.json", c.templateAfterLaunch);
  std::string error = AssetErrorOf([this] {
    SceneManager::LoadScene(1);
    Frames(1);
  });
  if (!c.error.empty()) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  ASSERT_EQ(error, "");
  std::vector<std::string> roots;
  for (GameObject* go : engine->RootObjects()) roots.push_back(go->name);
  EXPECT_EQ(roots, c.roots);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScenePrefetchTest,
    ::testing::Values(
        PrefetchCase{"nothing changed", "", "", {"Crate A", "Plain A"}, ""},
        PrefetchCase{"scene rewritten", R"({"objects": [{"name": "Plain B"}]})", "", {"Plain B"}, ""},
        PrefetchCase{"template rewritten", "", R"({"name": "Crate B"})", {"Crate B", "Plain A"}, ""},
        PrefetchCase{"scene broken", R"({"objects": [})", "", {}, "scenes/Menu.json:1:"},
        PrefetchCase{"template broken", "", R"({"name": )", {}, "templates/crate.json:1:"}),
    [](const auto& p) { return ParamName(p.param.what); });
