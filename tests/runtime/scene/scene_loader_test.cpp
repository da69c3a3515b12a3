/*
 * Starts an engine on scenes and templates written as JSON in the test, then checks either the
 * objects that were built or the error that refused them. Templates are written before
 * StartEngine, because the first scene loads during that call and reads them. Later scenes are
 * requested through SceneManager and take effect when a frame runs. Refusals are caught as text
 * and matched in part, mostly on the file and the position inside it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "menus/scene_changer.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/asset_error.h"
#include "tests/support/engine_fixture.h"

namespace {
// The references cross the tree: loadingImg reaches HUD/Health by path, and the button's call
// names no target although the SceneChanger sits on Loader, a different root object.
const char* kMenu = R"({"objects": [
  {"name": "HUD", "children": [
    {"name": "Health", "components": [{"type": "Image", "fillAmount": 0.7}]},
    {"name": "Go", "components": [{"type": "Button", "onClick": [{"call": "SceneChanger.StartFakeLoading"}]}]}
  ]},
  {"name": "Loader", "components": [{"type": "SceneChanger", "loadingImg": "HUD/Health", "loadTime": 2.5}]}
]})";

class SceneLoaderTest : public EngineFixture {};

// `n` objects each the only child of the one before.
std::string NestedChildren(int n) {
  // For n = 2 this gives N, N, Leaf: n + 1 objects deep. Each N opens an object and a list, so it
  // adds two levels of JSON but one level of objects, and the two limits are reached at different
  // depths.
  std::string s;
  for (int i = 0; i < n; ++i) s += R"({"name": "N", "children": [)";
  s += R"({"name": "Leaf"})";
  for (int i = 0; i < n; ++i) s += "]}";
  return s;
}

// Nested("[", "]", 3) gives [[[]]].
std::string Nested(const std::string& open, const std::string& close, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += open;
  for (int i = 0; i < n; ++i) s += close;
  return s;
}

// The name becomes part of the GoogleTest name, so it must be unique and made of letters, digits
// or underscores.
struct BadAsset {
  const char* name;
  std::vector<std::pair<std::string, std::string>> templates;  // (file under templates/, JSON)
  std::string scene;
  std::string expected;  // part of the error, naming the file and the position
};

// The columns are exact, so rewording a scene moves them. In the first deep case the opening takes
// 13 characters and 2 levels, and each N takes 27 characters and 2 levels: 127 of them reach level
// 256 at column 13 + 127 * 27 = 3442, and the brace at 3443 is one too many. In the list case 74
// characters open 5 levels, so the 252nd bracket, at column 326, is level 257. NestedChildren(64)
// stays below that limit with 131 levels, but its Leaf is the 65th object.
const BadAsset kBadAssets[] = {
    {"TemplateThatIncludesItself",
     {{"loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})"}},
     R"({"objects": [{"template": "loop"}]})",
     "templates/loop.json: at /children/0/template: template \"loop\" includes itself (loop -> loop)"},
    {"TemplatesThatIncludeEachOther",
     {{"a.json", R"({"name": "A", "children": [{"template": "b"}]})"},
      {"b.json", R"({"name": "B", "children": [{"name": "Deeper", "children": [{"template": "a"}]}]})"}},
     R"({"objects": [{"name": "Start", "children": [{"template": "a"}]}]})",
     "templates/b.json: at /children/0/children/0/template: template \"a\" includes itself (a -> b -> a)"},
    {"ChildrenNestedTwelveThousandDeep", {}, "{\"objects\": [" + NestedChildren(12000) + "]}",
     "Bad.json:1:3443: nested deeper than 256 levels of lists and objects"},
    {"ListsNestedTwelveThousandDeep", {},
     R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillAmount": )" + Nested("[", "]", 12000) + "}]}]}",
     "Bad.json:1:326: nested deeper than 256 levels of lists and objects"},
    {"ObjectsNestedPastTheLimit", {}, "{\"objects\": [" + NestedChildren(64) + "]}",
     "/children/0/children/0: objects nested deeper than 64 levels"},
    {"UnknownTemplateInAScene", {}, R"({"objects": [{"name": "A", "children": [{"template": "nope"}]}]})",
     "Bad.json: at /objects/0/children/0/template: no template \"templates/nope.json\""},
    {"UnknownTemplateInATemplate",
     {{"a.json", R"({"name": "A", "children": [{"template": "nope"}]})"}},
     R"({"objects": [{"template": "a"}]})",
     "templates/a.json: at /children/0/template: no template \"templates/nope.json\""},
    {"UnknownTemplateInAField", {},
     R"({"objects": [{"name": "Traffic", "components": [{"type": "HighwayTraffic", "carTemplates": ["nope"]}]}]})",
     "Bad.json: at /objects/0/components/0/carTemplates/0: no template \"templates/nope.json\""},
    {"JsonSyntaxErrorKeepsTheParsersReason", {}, "{\"objects\": [\n  tru\n]}",
     "Bad.json:2:6: syntax error while parsing value - invalid literal; last read: '"},
};

void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }

// EngineFixture already is a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadAssetTest : public EngineFixture, public ::testing::WithParamInterface<BadAsset> {};
}  // namespace

// Each is refused before the scene runs, in one line that names the file and the position.
TEST_P(BadAssetTest, IsRefusedInOneLineNamingTheFileAndThePosition) {
  for (const auto& [file, json] : GetParam().templates) assets.Write("templates/" + file, json);
  std::string error = AssetErrorOf([&] { StartEngine({{"Bad", GetParam().scene}}); });
  // The message is cut in the failure output because the scenes nested twelve thousand deep are
  // very long.
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "got: " << error.substr(0, 400);
  // This must hold even when the last character read is itself a line break, as after "tru" in the
  // syntax error case, where the position 2:6 is that break.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Assets, BadAssetTest, ::testing::ValuesIn(kBadAssets),
                         [](const ::testing::TestParamInfo<BadAsset>& test) { return std::string(test.param.name); });

TEST_F(SceneLoaderTest, SiblingsOfTheSameNameStayApartAndMergeOnlyIntoTheTemplatesChildren) {
  assets.Write("templates/car.json", R"({"name": "Car", "children": [{"name": "Wheel", "position": [1, 0, 0]}]})");
  // Row has no template, so its three Wheels are three objects. The car's Wheel meets one of the
  // same name in its template and changes that one, while Spare has no match and is added.
  StartEngine({{"A", R"({"objects": [{"name": "Row", "children": [{"name": "Wheel"}, {"name": "Wheel"}, {"name": "Wheel"}]},
                                     {"template": "car", "children": [{"name": "Wheel", "position": [2, 0, 0]}, {"name": "Spare"}]}]})"}});
  EXPECT_EQ(GameObject::Find("Row")->transform->ChildCount(), 3);
  Transform* car = GameObject::Find("Car")->transform;
  // Wheel and Spare; a count of 3 would mean that Wheel was added beside the template's own
  // instead of merged into it.
  ASSERT_EQ(car->ChildCount(), 2);
  EXPECT_FLOAT_EQ(car->Find("Wheel")->LocalPosition().x, 2.0f);
}

TEST_F(SceneLoaderTest, FieldsReferencesAndBindingsAreLoaded) {
  StartEngine({{"Menu", kMenu}});
  auto* loader = GameObject::Find("Loader")->GetComponent<SceneChanger>();
  ASSERT_NE(loader, nullptr);
  EXPECT_FLOAT_EQ(loader->loadTime, 2.5f);
  ASSERT_TRUE(loader->loadingImg);
  // Only HUD/Health sets 0.7, so this shows that the path led to the right image.
  EXPECT_FLOAT_EQ(loader->loadingImg->FillAmount(), 0.7f);
  auto* go = GameObject::Find("HUD/Go")->GetComponent<Button>();
  ASSERT_EQ(go->onClickBindings.size(), 1u);
  EXPECT_EQ(go->onClickBindings[0].operation, "StartFakeLoading");
}

// A slider's and an input field's lists are bound as a button's are: without "args" the
// control's value is passed, with "args" those are; a value of the wrong kind is refused.
TEST_F(SceneLoaderTest, SlidersAndInputFieldsPassTheirValueToBoundOperations) {
  // Echo and Ended, Fixed and Changed each record one binding, so a call that is missed or passes
  // the wrong value shows up on its own object.
  StartEngine({{"Ui", R"({"objects": [
    {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [
      {"call": "Slider.SetValue", "target": "Echo"}, {"call": "Slider.SetValue", "target": "Fixed", "args": [0.25]}]}]},
    {"name": "Echo", "components": [{"type": "Slider"}]},
    {"name": "Fixed", "components": [{"type": "Slider"}]},
    {"name": "Name", "components": [{"type": "InputField", "characterLimit": 4,
      "onEndEdit": [{"call": "InputField.EndEdit", "target": "Ended"}],
      "onValueChanged": [{"call": "InputField.EndEdit", "target": "Changed"}]}]},
    {"name": "Ended", "components": [{"type": "InputField"}]},
    {"name": "Changed", "components": [{"type": "InputField"}]}
  ]})"}});
  GameObject::Find("Volume")->GetComponent<Slider>()->SetValue(0.75f);
  EXPECT_FLOAT_EQ(GameObject::Find("Echo")->GetComponent<Slider>()->Value(), 0.75f);
  EXPECT_FLOAT_EQ(GameObject::Find("Fixed")->GetComponent<Slider>()->Value(), 0.25f);
  auto* name = GameObject::Find("Name")->GetComponent<InputField>();
  // The limit of 4 cuts "Driver" to "Driv" before either list is called, so both receivers get the
  // short text.
  name->EndEdit("Driver");
  EXPECT_EQ(GameObject::Find("Ended")->GetComponent<InputField>()->text, "Driv");
  EXPECT_EQ(GameObject::Find("Changed")->GetComponent<InputField>()->text, "Driv");
  // Emptied so that a second change call would show: it would write "Driv" here again.
  GameObject::Find("Changed")->GetComponent<InputField>()->text.clear();
  name->EndEdit("Driv");  // the same text again: its end, but no change
  EXPECT_EQ(GameObject::Find("Changed")->GetComponent<InputField>()->text, "");
  EXPECT_EQ(GameObject::Find("Ended")->GetComponent<InputField>()->text, "Driv");

  // The kinds are compared while the scene loads: the slider never moves in this scene, yet the
  // binding is refused.
  std::string error = AssetErrorOf([&] {
    StartEngine({{"Bad", R"({"objects": [{"name": "V", "components": [{"type": "Slider", "onValueChanged": [
      {"call": "InputField.EndEdit", "target": "V"}]}]}]})"}});
  });
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("InputField.EndEdit takes a text, but onValueChanged passes a number"), std::string::npos) << error;
}

TEST_F(SceneLoaderTest, MalformedFilesNameTheFileAndThePosition) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // In the first case the stray brace is the 12th character of the second line. The other cases
  // parse, so they are placed by keys and indexes or by the name that could not be found.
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
  // Both calls throw at once, before any frame runs, unlike a valid load, which waits for the end
  // of the frame.
  EXPECT_THROW(SceneManager::LoadScene(9), AssetError);
  try {
    SceneManager::LoadScene("Nowhere");
    // Reached only if LoadScene returned, which would otherwise let the test pass without checking
    // a message.
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("build.json: no scene named \"Nowhere\""), std::string::npos);
  }
}

TEST_F(SceneLoaderTest, PersistentObjectsSurviveLoadsAndTheNotificationFires) {
  StartEngine({{"A", R"({"objects": [{"name": "Keep", "persistent": true}, {"name": "Drop"}]})"},
               {"B", R"({"objects": [{"name": "New"}]})"}});
  // Stays -1 unless the notification fires. B is the second scene given to StartEngine, so its
  // index is 1.
  int loaded = -1;
  SceneManager::sceneLoaded.Add([&](Scene s) { loaded = s.buildIndex; });
  SceneManager::LoadScene("B");
  EXPECT_NE(GameObject::Find("Drop"), nullptr);  // the load happens at the end of the frame
  Frames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_EQ(GameObject::Find("Drop"), nullptr);
  EXPECT_NE(GameObject::Find("New"), nullptr);
  // The list is static and the callback holds a reference to the local `loaded`, so it must be
  // gone before this function returns.
  SceneManager::sceneLoaded.Clear();
}

TEST_F(SceneLoaderTest, TemplatesMergeComponentsAndResolveInsideThemselves) {
  assets.Write("templates/box.json", R"({"name": "Box", "components": [{"type": "SceneChanger", "loadingImg": "Bar"}],
    "children": [{"name": "Bar", "components": [{"type": "Image"}]}]})");
  // First gives a component of a type the template already has, so the two merge: SceneIndex comes
  // from the scene and loadingImg from the template. Second shows that this leaves the template as
  // it was, since its SceneIndex is still 0.
  StartEngine({{"A", R"({"objects": [{"template": "box", "name": "First", "components": [{"type": "SceneChanger", "SceneIndex": 4}]},
                                     {"template": "box", "name": "Second"}]})"}});
  auto* first = GameObject::Find("First")->GetComponent<SceneChanger>();
  auto* second = GameObject::Find("Second")->GetComponent<SceneChanger>();
  EXPECT_EQ(first->SceneIndex, 4);
  EXPECT_EQ(second->SceneIndex, 0);
  ASSERT_TRUE(first->loadingImg && second->loadingImg);
  // "Bar" exists once in each copy of the box. A search over the whole scene would give both the
  // same image; here each finds the one under its own root.
  EXPECT_NE(first->loadingImg.Get(), second->loadingImg.Get());
  EXPECT_EQ(first->loadingImg->gameObject->transform->Parent(), GameObject::Find("First")->transform);
}
