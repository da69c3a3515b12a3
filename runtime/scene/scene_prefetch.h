#pragma once
// ScenePrefetch: reads a scene file and the templates it names on a worker thread, for a
// load that is expected soon (the menu, while the boot scene plays), so that the load
// itself mostly builds. Reading is pure (files in, parsed JSON out): the worker touches no
// engine state. A load takes the result only for the same file, and each file only when its
// bytes are still those that were parsed; anything else (another scene, a changed or
// unreadable file) the load reads itself, reporting any error exactly as it always does.

#include <deque>
#include <future>
#include <optional>
#include <string>
#include "runtime/scene/scene_loader.h"

class ScenePrefetch {
 public:
  ScenePrefetch() = default;
  ScenePrefetch(const ScenePrefetch&) = delete;
  ScenePrefetch& operator=(const ScenePrefetch&) = delete;
  ~ScenePrefetch();

  // Starts reading <assetsDir>/<file>; a prefetch still running is waited for and dropped.
  void Start(const std::string& assetsDir, const std::string& file);
  // The document of <assetsDir>/<file> when it was prefetched unchanged, with the unchanged
  // templates handed to the template cache (emptied first, as every scene load does);
  // nullopt otherwise. A load of the prefetched file uses the prefetch up; a load of
  // another file leaves it.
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
  static Result Read(const std::string& assetsDir, const std::string& file);
  static void CollectTemplates(const std::string& assetsDir, const nlohmann::json& j, std::deque<ReadFile>& out);
  static bool Unchanged(const ReadFile& f);

  std::string assetsDir_, file_;
  std::future<Result> result_;
};
