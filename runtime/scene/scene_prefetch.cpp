#include "runtime/scene/scene_prefetch.h"

#include <algorithm>
#include <exception>
#include "runtime/scene/json_file.h"
#include "runtime/scene/template_cache.h"

// A future from std::async waits for its thread when it is released (a deferred one is simply
// dropped), so a prefetch never outlives its owner or the one that replaces it.
ScenePrefetch::~ScenePrefetch() = default;

void ScenePrefetch::Start(const std::string& assetsDir, const std::string& file, std::vector<std::string> alsoTemplates) {
  std::erase_if(pending_, [&](const Pending& p) { return p.file == file; });
  // Where no thread can be had, the read is left to the load, which then does it in place.
  pending_.push_back({assetsDir, file,
                      std::async(std::launch::async | std::launch::deferred, [assetsDir, file, also = std::move(alsoTemplates)] {
                        return Read(assetsDir, file, also);
                      })});
}

ScenePrefetch::Result ScenePrefetch::Read(const std::string& assetsDir, const std::string& file,
                                          const std::vector<std::string>& alsoTemplates) {
  Result r;
  ReadFile scene{assetsDir + "/" + file, {}, {}};
  try {
    scene.text = json_file::ReadText(scene.path);
    scene.json = SceneLoader::Check(scene.path, json_file::ParseText(scene.path, scene.text)).json;
  } catch (const std::exception&) {
    return r;  // the load reads it again and reports the error
  }
  r.scene = std::move(scene);
  CollectTemplates(assetsDir, r.scene->json, r.templates);
  for (const std::string& name : alsoTemplates) ReadTemplate(assetsDir, name, r.templates);
  return r;
}

// Every "template" an object names, at any depth, and those that the templates name in turn;
// each file once.
void ScenePrefetch::CollectTemplates(const std::string& assetsDir, const nlohmann::json& j,
                                     std::deque<ReadFile>& out) {
  if (j.is_array()) {
    for (const auto& item : j) CollectTemplates(assetsDir, item, out);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "template" || !it->is_string()) {
      CollectTemplates(assetsDir, *it, out);
      continue;
    }
    ReadTemplate(assetsDir, it->get_ref<const std::string&>(), out);
  }
}

// One template and those it names, unless already read. Names the loader would refuse are
// skipped: it refuses them itself.
void ScenePrefetch::ReadTemplate(const std::string& assetsDir, const std::string& name, std::deque<ReadFile>& out) {
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return;
  std::string path = assetsDir + "/templates/" + name + ".json";
  if (std::any_of(out.begin(), out.end(), [&](const ReadFile& f) { return f.path == path; })) return;
  try {
    std::string text = json_file::ReadText(path);
    nlohmann::json parsed = json_file::ParseText(path, text);
    out.push_back({std::move(path), std::move(text), std::move(parsed)});
  } catch (const std::exception&) {
    return;  // not kept: the load reads it and reports the error where the name stands
  }
  CollectTemplates(assetsDir, out.back().json, out);
}

bool ScenePrefetch::Unchanged(const ReadFile& f) {
  try {
    return json_file::ReadText(f.path) == f.text;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<SceneDocument> ScenePrefetch::Take(const std::string& assetsDir, const std::string& file) {
  auto at = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Pending& p) { return p.file == file && p.assetsDir == assetsDir; });
  if (at == pending_.end()) return std::nullopt;
  Result r = at->result.get();
  pending_.erase(at);
  if (!r.scene || !Unchanged(*r.scene)) return std::nullopt;
  template_cache::Clear();
  template_cache::UseAssets(assetsDir);
  for (ReadFile& t : r.templates)
    if (Unchanged(t)) template_cache::Adopt(t.path, std::move(t.json));
  return SceneDocument{std::move(r.scene->path), std::move(r.scene->json)};
}
