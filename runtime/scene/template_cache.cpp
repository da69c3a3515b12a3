/*
 * Holds one program-wide record of template files, keyed by path and belonging to one assets
 * folder.
 */
#include "runtime/scene/template_cache.h"

#include <unordered_map>
#include <unordered_set>
#include "runtime/scene/json_file.h"

namespace {
struct Cache {
  std::string assetsDir;
  // Elements of an unordered_map keep their addresses as it grows.
  std::unordered_map<std::string, nlohmann::json> parsed;
  // Kept apart from the parses, so a file can be known to exist before it is read.
  std::unordered_set<std::string> existing;
};
Cache& Get() {
  static Cache cache;
  return cache;
}
}  // namespace

const nlohmann::json& template_cache::Parsed(const std::string& file) {
  auto& parsed = Get().parsed;
  if (auto it = parsed.find(file); it != parsed.end()) return it->second;
  // Read comes before the insertion, so a throw leaves no entry behind.
  nlohmann::json j = json_file::Read(file);
  return parsed.emplace(file, std::move(j)).first->second;
}

void template_cache::Adopt(const std::string& file, nlohmann::json parsed) {
  // Overwrites an earlier parse of the same file, where emplace would keep the old one.
  Get().parsed.insert_or_assign(file, std::move(parsed));
}

bool template_cache::Exists(const std::string& file) { return Get().existing.count(file) > 0; }
void template_cache::MarkExists(const std::string& file) { Get().existing.insert(file); }

void template_cache::Clear() {
  Get().parsed.clear();
  Get().existing.clear();
}

void template_cache::UseAssets(const std::string& assetsDir) {
  if (Get().assetsDir == assetsDir) return;
  Clear();
  Get().assetsDir = assetsDir;
}
