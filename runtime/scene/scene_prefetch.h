#pragma once
// ScenePrefetch: reads scene files and the templates they name on worker threads, for loads
// that are expected soon (the boot scene while the engine is made, the menu while the boot
// plays), so that each load itself mostly builds. A scene may bring along templates it does
// not name but will instantiate as it starts (the showroom's cars). Reading is pure (files in, parsed JSON out): the worker touches no
// engine state. A load takes the result only for the same file, and each file only when its
// bytes are still those that were parsed; anything else (another scene, a changed or
// unreadable file) the load reads itself, reporting any error exactly as it always does.

#include <deque>
#include <future>
#include <optional>
#include <string>
#include <vector>
#include "runtime/scene/scene_loader.h"

class ScenePrefetch {
 public:
  ScenePrefetch() = default;
  ScenePrefetch(const ScenePrefetch&) = delete;
  ScenePrefetch& operator=(const ScenePrefetch&) = delete;
  ~ScenePrefetch();

  // Starts reading <assetsDir>/<file> and the templates it names, with `alsoTemplates`
  // (names as a "template" key takes them); a read of the same file still running is
  // waited for and dropped. Reads of other files go on.
  void Start(const std::string& assetsDir, const std::string& file, std::vector<std::string> alsoTemplates = {});
  // The document of <assetsDir>/<file> when it was prefetched unchanged, with the unchanged
  // templates handed to the template cache (emptied first, as every scene load does);
  // nullopt otherwise. A load of a prefetched file uses its read up; reads of other files
  // are left for their loads.
  std::optional<SceneDocument> Take(const std::string& assetsDir, const std::string& file);

 private:
  struct ReadFile {
    std::string path;
    std::string text;  // the bytes parsed
    nlohmann::json json;
  };
  struct Result {
    std::optional<ReadFile> scene;  // empty when the scene file did not read as a scene
    std::deque<ReadFile> templates;  // the ones that read and parsed; a deque keeps them in place
  };
  struct Pending {
    std::string assetsDir, file;
    std::future<Result> result;
  };
  static Result Read(const std::string& assetsDir, const std::string& file, const std::vector<std::string>& alsoTemplates);
  static void CollectTemplates(const std::string& assetsDir, const nlohmann::json& j, std::deque<ReadFile>& out);
  static void ReadTemplate(const std::string& assetsDir, const std::string& name, std::deque<ReadFile>& out);
  static bool Unchanged(const ReadFile& f);

  std::vector<Pending> pending_;
};
