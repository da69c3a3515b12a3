#include <gtest/gtest.h>

#include <span>
#include <string>
#include <variant>
#include <vector>
#include "runtime/scene/json_pos.h"

namespace {
using Step = std::variant<std::string, size_t>;

// The text of the position `steps` below `at`, built as a walk builds it: each step a
// position on the stack, linked to the one above.
std::string Spell(const JsonPos& at, std::span<const Step> steps) {
  if (steps.empty()) return at.Text();
  if (const auto* key = std::get_if<std::string>(&steps[0])) return Spell(JsonPos(at, *key), steps.subspan(1));
  return Spell(JsonPos(at, std::get<size_t>(steps[0])), steps.subspan(1));
}

const nlohmann::json& Walk(const nlohmann::json& root, std::span<const Step> steps) {
  const nlohmann::json* at = &root;
  for (const Step& s : steps) at = std::holds_alternative<std::string>(s) ? &(*at)[std::get<std::string>(s)] : &(*at)[std::get<size_t>(s)];
  return *at;
}
}  // namespace

// A position reads as the parent's text, then "/" and the key or index of each step, keys as
// they are (no JSON pointer escapes); found again from the document, a value reads the same.
TEST(JsonPosTest, SpellsThePathFromItsBaseAndIsFoundAgainInTheDocument) {
  const auto doc = nlohmann::json::parse(R"({
    "components": [{"type": "Rigidbody"}, {"type": "Car", "speed": 3, "wheels": ["a", "b", "c"]}],
    "children": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {"name": "Door"}],
    "a/b~c": {"": [null]}
  })");
  struct Case {
    std::string base;
    std::vector<Step> steps;
    std::string text;
  };
  const Case cases[] = {
      {"", {}, ""},
      {"/objects/3", {}, "/objects/3"},
      {"/objects/3", {"components", size_t{1}, "speed"}, "/objects/3/components/1/speed"},
      {"", {"components", size_t{1}, "wheels", size_t{2}}, "/components/1/wheels/2"},
      {"", {"children", size_t{12}, "name"}, "/children/12/name"},
      {"", {"a/b~c", "", size_t{0}}, "/a/b~c//0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Spell(JsonPos(c.base), c.steps), c.text);
    EXPECT_EQ(c.base + PositionIn(doc, Walk(doc, c.steps)), c.text);
  }
  EXPECT_EQ(PositionIn(doc, nlohmann::json(3)), "") << "a value the document does not hold";
}
