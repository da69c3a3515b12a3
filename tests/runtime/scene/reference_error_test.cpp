#include <gtest/gtest.h>
#include "tests/support/asset_error.h"
#include "tests/support/engine_fixture.h"

namespace {
class ReferenceErrorTest : public EngineFixture {};
}  // namespace

// A reference is resolved after the walk that met it: its error still names the file it was
// written in and its full position there, in a scene's object and inside a template alike.
TEST_F(ReferenceErrorTest, NamesTheFileAndPositionOfTheReference) {
  assets.Write("templates/box.json", R"({"name": "Box", "children": [{"name": "Lid"},
    {"name": "Hinge", "components": [{"type": "Image"}, {"type": "SceneChanger", "loadingImg": "Nowhere"}]}]})");
  struct Case {
    const char* scene;
    const char* expected;
  };
  for (Case c : {Case{R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "components": [
                        {"type": "SceneChanger", "loadingImg": "Missing"}]}]}]})",
                      "Bad.json: at /objects/1/children/0/components/0/loadingImg: no object at \"Missing\""},
                 Case{R"({"objects": [{"name": "A"}, {"name": "Crate", "template": "box"}]})",
                      "templates/box.json: at /children/1/components/1/loadingImg: no object at \"Nowhere\""},
                 Case{R"({"objects": [{"name": "A", "components": [{"type": "SceneChanger", "loadingImg": 7}]}]})",
                      "Bad.json: at /objects/0/components/0/loadingImg: expected an object path or null, got the number 7"}}) {
    const std::string error = AssetErrorOf([&] { StartEngine({{"Bad", c.scene}}); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}
