/*
 * Turns template names into file paths and confirms the files exist, asking the cache before the
 * disk.
 */
#include "runtime/scene/template_file.h"

#include <filesystem>
#include "runtime/scene/json_file.h"
#include "runtime/scene/template_cache.h"

// Refuses ".." anywhere, so "a..b" fails as "../a" does, while "a.b" passes.
bool template_file::IsName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::string template_file::PathOf(const std::string& assetsDir, const std::string& name) {
  return assetsDir + "/templates/" + name + ".json";
}

std::string template_file::Require(const std::string& assetsDir, const std::string& name, const std::string& path,
                                   const std::string& pointer) {
  return Require(assetsDir, name, path, JsonPos(pointer));
}

std::string template_file::Require(const std::string& assetsDir, const std::string& name, const std::string& path,
                                   const JsonPos& pointer) {
  if (!IsName(name)) json_file::Fail(path, pointer, "not a template name: \"" + name + "\"");
  std::string file = PathOf(assetsDir, name);
  if (template_cache::Exists(file)) return file;
  std::error_code ec;
  // With an error code the query returns false instead of throwing, so a failed lookup is reported
  // like a missing file, with its JSON position.
  if (!std::filesystem::is_regular_file(file, ec))
    json_file::Fail(path, pointer, "no template \"templates/" + name + ".json\"");
  // Only files that were found are remembered; a missing one is looked up again.
  template_cache::MarkExists(file);
  return file;
}
