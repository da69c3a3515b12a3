/*
 * Spells a position by recursing to the root and adding steps on the way back, and finds a value's
 * position by a depth-first walk.
 */
#include "runtime/scene/json_pos.h"

std::string JsonPos::Text() const {
  std::string out;
  AppendTo(out);
  return out;
}

void JsonPos::AppendTo(std::string& out) const {
  if (!parent_) {
    out += step_;
    return;
  }
  parent_->AppendTo(out);
  out += '/';
  if (isIndex_) out += std::to_string(index_);
  else out += step_;
}

namespace {
bool AppendPath(const nlohmann::json& at, const nlohmann::json* target, std::string& out) {
  // Matching is by address, so an equal value elsewhere in the document is not mistaken for the
  // target.
  if (&at == target) return true;
  const size_t keep = out.size();
  if (at.is_object()) {
    for (auto it = at.begin(); it != at.end(); ++it) {
      out += '/';
      out += it.key();
      if (AppendPath(*it, target, out)) return true;
      // Cuts off the branch just tried, which also leaves out empty when nothing matches.
      out.resize(keep);
    }
  } else if (at.is_array()) {
    for (size_t i = 0; i < at.size(); ++i) {
      out += '/';
      out += std::to_string(i);
      if (AppendPath(at[i], target, out)) return true;
      out.resize(keep);
    }
  }
  return false;
}
}  // namespace

std::string PositionIn(const nlohmann::json& root, const nlohmann::json& target) {
  std::string out;
  AppendPath(root, &target, out);
  return out;
}
