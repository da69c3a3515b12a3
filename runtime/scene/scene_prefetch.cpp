#include "runtime/scene/scene_prefetch.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include "runtime/core/off_this_core.h"
#include "runtime/scene/json_file.h"
#include "runtime/scene/template_cache.h"

// A future from std::async waits for its thread when it is released, so no worker outlives
// the prefetch.
ScenePrefetch::~ScenePrefetch() = default;

void ScenePrefetch::Start(const std::string& assetsDir, const std::string& file, int workers,
                          const std::vector<std::string>& alsoTemplates) {
  std::erase_if(pending_, [&](const auto& job) { return job->Reads(assetsDir, file); });
  std::erase_if(workers_, [](const std::future<void>& w) { return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  auto job = std::make_shared<PrefetchJob>(assetsDir, file, alsoTemplates);
  pending_.push_back(job);
  // Where no thread can be had, the load reads the files itself.
  try {
    for (int i = 0; i < workers; ++i) workers_.push_back(std::async(std::launch::async, OffThisCore([job] { job->Work(); })));
  } catch (const std::system_error&) {
  }
}

// The file's stamp answers for an asset that has long been as it is; a file written lately is
// read again and compared.
bool ScenePrefetch::Unchanged(const PrefetchJob::ReadFile& f) {
  if (f.stamp.StillHolds(f.path)) return true;
  try {
    return json_file::ReadText(f.path) == f.text;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<SceneDocument> ScenePrefetch::Take(const std::string& assetsDir, const std::string& file) {
  auto at = std::find_if(pending_.begin(), pending_.end(), [&](const auto& job) { return job->Reads(assetsDir, file); });
  if (at == pending_.end()) return std::nullopt;
  std::shared_ptr<PrefetchJob> job = std::move(*at);
  pending_.erase(at);
  job->Work();
  std::optional<PrefetchJob::ReadFile>& scene = job->Scene();
  if (!scene || !Unchanged(*scene)) return std::nullopt;
  template_cache::Clear();
  template_cache::UseAssets(assetsDir);
  for (PrefetchJob::ReadFile& t : job->Templates())
    if (Unchanged(t)) template_cache::Adopt(t.path, std::move(t.json));
  return SceneDocument{std::move(scene->path), std::move(scene->json)};
}

void ScenePrefetch::Release(nlohmann::json document) {
  try {
    workers_.push_back(std::async(std::launch::async, OffThisCore([d = std::move(document)]() mutable { d = nullptr; })));
  } catch (const std::system_error&) {
  }  // without a thread it is freed here, as the task that could not start goes
}
