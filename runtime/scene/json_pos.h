#pragma once
// A position in a JSON document ("/objects/2/components/0/speed"), kept as its parent and
// its last step and spelt out only when an error names it: a build passes thousands of
// positions and reports at most one.

#include <cstddef>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

class JsonPos {
 public:
  // The position spelt `text` ("" for the document's root); the text outlives the position.
  explicit JsonPos(std::string_view text = {}) : step_(text) {}
  // The member `key`, or the element `index`, of the value at `parent`. The parent (and the
  // key's text) outlive the position: positions live on the stack of the walk that makes them.
  JsonPos(const JsonPos& parent, std::string_view key) : parent_(&parent), step_(key) {}
  JsonPos(const JsonPos& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

  std::string Text() const;

 private:
  void AppendTo(std::string& out) const;

  const JsonPos* parent_ = nullptr;
  std::string_view step_;  // the key, or the whole text at the root
  size_t index_ = 0;
  bool isIndex_ = false;
};

// The position of `target` inside `root` (a value `root` holds, or `root` itself: ""), spelt
// as JsonPos spells it; "" when `root` does not hold it. It walks the document: for errors only.
std::string PositionIn(const nlohmann::json& root, const nlohmann::json& target);
