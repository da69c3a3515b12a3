#include "runtime/scene/template_file.h"

#include <filesystem>
#include "runtime/scene/json_file.h"
#include "runtime/scene/template_cache.h"

std::string template_file::Require(const std::string& assetsDir, const std::string& name, const std::string& path,
                                   const std::string& pointer) {
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    json_file::Fail(path, pointer, "not a template name: \"" + name + "\"");
  std::string file = assetsDir + "/templates/" + name + ".json";
  if (template_cache::Exists(file)) return file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    json_file::Fail(path, pointer, "no template \"templates/" + name + ".json\"");
  template_cache::MarkExists(file);
  return file;
}
