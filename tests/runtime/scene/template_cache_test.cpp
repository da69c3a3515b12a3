#include <gtest/gtest.h>
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {
class TemplateCacheTest : public EngineFixture {};
}  // namespace

// A template file is read once per scene load: objects made from it later in that load take
// what was read, even if the file changed; the next scene load reads it anew.
TEST_F(TemplateCacheTest, ATemplateIsReadOncePerSceneLoad) {
  assets.Write("templates/crate.json", R"({"name": "Crate A"})");
  StartEngine({{"First", R"({"objects": []})"}, {"Second", R"({"objects": []})"}});
  EXPECT_EQ(Instantiate("crate")->name, "Crate A");
  assets.Write("templates/crate.json", R"({"name": "Crate B"})");
  EXPECT_EQ(Instantiate("crate")->name, "Crate A");
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_EQ(Instantiate("crate")->name, "Crate B");
}
