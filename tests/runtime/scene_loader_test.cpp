/*
 * Starts the engine on scenes given as JSON text and checks what the loader builds from them, or
 * which AssetError it raises. StartEngine takes pairs of scene name and text; their order gives
 * the build index, so in {"A", "B"} scene B is 1. The first scene's objects can be looked up as
 * soon as StartEngine returns, while a later LoadScene takes effect only once a frame has run.
 */
#include <gtest/gtest.h>
#include "menus/scene_changer.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/asset_error.h"
#include "tests/support/engine_fixture.h"

namespace {
const char* kMenu = R"({"objects": [
  {"name": "HUD", "children": [
    {"name": "Health", "components": [{"type": "Image", "fillAmount": 0.7}]},
    {"name": "Go", "components": [{"type": "Button", "onClick": [{"call": "SceneChanger.StartFakeLoading"}]}]}
  ]},
  {"name": "Loader", "components": [{"type": "SceneChanger", "loadingImg": "HUD/Health", "loadTime": 2.5}]}
]})";

class SceneLoaderTest : public EngineFixture {};
}  // namespace

TEST_F(SceneLoaderTest, FieldsReferencesAndBindingsAreLoaded) {
  StartEngine({{"Menu", kMenu}});
  auto* loader = GameObject::Find("Loader")->GetComponent<SceneChanger>();
  ASSERT_NE(loader, nullptr);
  EXPECT_FLOAT_EQ(loader->loadTime, 2.5f);
  ASSERT_TRUE(loader->loadingImg);
  EXPECT_FLOAT_EQ(loader->loadingImg->FillAmount(), 0.7f);
  auto* go = GameObject::Find("HUD/Go")->GetComponent<Button>();
  ASSERT_EQ(go->onClickBindings.size(), 1u);
  EXPECT_EQ(go->onClickBindings[0].operation, "StartFakeLoading");
}

TEST_F(SceneLoaderTest, MalformedFilesNameTheFileAndThePosition) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // The first text fails as JSON: on its second line, two spaces and {"name": fill columns 1 to
  // 11, so the stray brace stands at 2:12, counted from one. The others parse, and where a path is
  // expected it is built from keys and zero-based list positions.
  for (Case c : {Case{"{\"objects\": [\n  {\"name\": }\n]}", "Bad.json:2:12"},
                 Case{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                      "/objects/0/components/0/type: unknown component type \"Nope\""},
                 Case{R"({"objects": [{"name": "A", "components": [{"type": "SceneChanger", "loadTime": "x"}]}]})",
                      "/objects/0/components/0/loadTime: expected a number, got the text \"x\""},
                 Case{R"({"objects": [{"name": "A", "components": [{"type": "SceneChanger", "loadingImg": "Missing"}]}]})",
                      "no object at \"Missing\""},
                 Case{R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: a layer is 0 to 31"},
                 Case{R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"call": "SceneChanger.Fly"}]}]}]})",
                      "SceneChanger has no operation \"Fly\""},
                 Case{R"({"objects": {}})", "/objects: expected a list of objects"}}) {
    std::string error = AssetErrorOf([&] { StartEngine({{"Bad", c.json}}); });
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST_F(SceneLoaderTest, UnknownSceneIndexOrNameIsRefused) {
  StartEngine();
  EXPECT_THROW(SceneManager::LoadScene(9), AssetError);
  try {
    SceneManager::LoadScene("Nowhere");
    // FAIL records the failure and returns without throwing, so the catch below sees only what
    // LoadScene raised.
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("build.json: no scene named \"Nowhere\""), std::string::npos);
  }
}

TEST_F(SceneLoaderTest, PersistentObjectsSurviveLoadsAndTheNotificationFires) {
  StartEngine({{"A", R"({"objects": [{"name": "Keep", "persistent": true}, {"name": "Drop"}]})"},
               {"B", R"({"objects": [{"name": "New"}]})"}});
  int loaded = -1;
  SceneManager::sceneLoaded.Add([&](Scene s) { loaded = s.buildIndex; });
  SceneManager::LoadScene("B");
  EXPECT_NE(GameObject::Find("Drop"), nullptr);  // the load happens at the end of the frame
  Frames(1);
  // B is second in the list, hence index 1; the initial -1 would remain if no notification came.
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_EQ(GameObject::Find("Drop"), nullptr);
  EXPECT_NE(GameObject::Find("New"), nullptr);
  // The handler refers to the local `loaded`, so it has to be removed before this test returns, or
  // a later load would write to a dead variable.
  SceneManager::sceneLoaded.Clear();
}

TEST_F(SceneLoaderTest, TemplatesMergeComponentsAndResolveInsideThemselves) {
  assets.Write("templates/box.json", R"({"name": "Box", "components": [{"type": "SceneChanger", "loadingImg": "Bar"}],
    "children": [{"name": "Bar", "components": [{"type": "Image"}]}]})");
  // First names a component the template already has: the two merge, so SceneIndex becomes 4 while
  // loadingImg still comes from the template. Second adds nothing and keeps 0.
  StartEngine({{"A", R"({"objects": [{"template": "box", "name": "First", "components": [{"type": "SceneChanger", "SceneIndex": 4}]},
                                     {"template": "box", "name": "Second"}]})"}});
  auto* first = GameObject::Find("First")->GetComponent<SceneChanger>();
  auto* second = GameObject::Find("Second")->GetComponent<SceneChanger>();
  EXPECT_EQ(first->SceneIndex, 4);
  EXPECT_EQ(second->SceneIndex, 0);
  ASSERT_TRUE(first->loadingImg && second->loadingImg);
  // "Bar" is looked up within each instance, so the two references must differ even though the
  // path is the same.
  EXPECT_NE(first->loadingImg.Get(), second->loadingImg.Get());
  EXPECT_EQ(first->loadingImg->gameObject->transform->Parent(), GameObject::Find("First")->transform);
}
