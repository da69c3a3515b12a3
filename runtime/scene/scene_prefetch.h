#pragma once
// ScenePrefetch: reads scene files and the templates they name on worker threads, for loads
// that are expected soon (the boot scene while the engine is made, the menu while the boot
// plays), so that each load itself mostly builds. A scene may bring along templates it does
// not name but will instantiate as it starts (the showroom's cars). A load takes the read only
// for the same file, and each file only when its bytes are still those that were parsed;
// anything else (another scene, a changed or unreadable file) the load reads itself,
// reporting any error exactly as it always does. A load that comes before the workers are
// done reads the rest of the files with them (PrefetchJob).

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "runtime/scene/prefetch_job.h"
#include "runtime/scene/scene_loader.h"

class ScenePrefetch {
 public:
  ScenePrefetch() = default;
  ScenePrefetch(const ScenePrefetch&) = delete;
  ScenePrefetch& operator=(const ScenePrefetch&) = delete;
  ~ScenePrefetch();

  // Starts reading <assetsDir>/<file> and the templates it names, with `alsoTemplates`
  // (names as a "template" key takes them); a read of the same file still pending is
  // dropped. Reads of other files go on.
  // `workers` threads read it, besides the load itself when it comes first.
  void Start(const std::string& assetsDir, const std::string& file, int workers,
             const std::vector<std::string>& alsoTemplates = {});
  // The document of <assetsDir>/<file> when it was prefetched unchanged, with the unchanged
  // templates handed to the template cache (emptied first, as every scene load does);
  // nullopt otherwise. A load of a prefetched file uses its read up; reads of other files
  // are left for their loads.
  std::optional<SceneDocument> Take(const std::string& assetsDir, const std::string& file);
  // Frees a built scene's document on a worker: the menu's takes longer to free than a
  // thread takes to start.
  void Release(nlohmann::json document);

 private:
  static bool Unchanged(const PrefetchJob::ReadFile& f);

  std::vector<std::shared_ptr<PrefetchJob>> pending_;
  // The workers, joined when the prefetch goes: one that has not yet had a core by the time
  // its load came finds nothing left to do.
  std::vector<std::future<void>> workers_;
};
