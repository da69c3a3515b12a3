/*
 * Turns the assets folder's build.json into a map keyed by build index, refusing the whole list at
 * its first bad entry. A list that loads therefore has unique indices and no empty name or file.
 * Lookups by index go straight to the map, while lookups by name scan it.
 */
#include "runtime/scene/build_list.h"

#include "runtime/scene/json_file.h"

BuildList BuildList::Load(const std::string& assetsDir) {
  BuildList list;
  list.path_ = assetsDir + "/build.json";
  nlohmann::json doc = json_file::Read(list.path_);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    json_file::Fail(list.path_, "", "expected an object with a list \"scenes\"");
  const auto& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::string at = "/scenes/" + std::to_string(i);
    if (!scenes[i].is_object()) json_file::Fail(list.path_, at, "expected an object, got " + json_file::TypeName(scenes[i]));
    BuildEntry e;
    if (!scenes[i].contains("index")) json_file::Fail(list.path_, at, "missing \"index\"");
    e.index = json_file::Get<int>(list.path_, scenes[i], at, "index", 0);
    e.name = json_file::Get<std::string>(list.path_, scenes[i], at, "name", "");
    e.file = json_file::Get<std::string>(list.path_, scenes[i], at, "file", "");
    if (e.name.empty() || e.file.empty()) json_file::Fail(list.path_, at, "a scene needs a \"name\" and a \"file\"");
    // The test is on the text alone, so even "a..b.json" is refused. front() relies on the check
    // above having ruled out an empty file.
    if (e.file.find("..") != std::string::npos || e.file.front() == '/')
      json_file::Fail(list.path_, at + "/file", "a scene file must lie inside the assets folder");
    if (!list.byIndex_.emplace(e.index, e).second)
      json_file::Fail(list.path_, at + "/index", "build index " + std::to_string(e.index) + " is listed twice");
  }
  return list;
}

const BuildEntry& BuildList::Entry(int index) const {
  auto it = byIndex_.find(index);
  if (it == byIndex_.end()) throw AssetError(path_ + ": no scene with build index " + std::to_string(index));
  return it->second;
}

const BuildEntry& BuildList::Entry(const std::string& name) const {
  // The map runs in ascending index, so if scenes 2 and 5 share a name, scene 2 is returned.
  for (const auto& [index, e] : byIndex_)
    if (e.name == name) return e;
  throw AssetError(path_ + ": no scene named \"" + name + "\"");
}
