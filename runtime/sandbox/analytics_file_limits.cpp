/*
 * Reads the limits from a JSON object, starting from the defaults and stopping at the first
 * unknown key or bad value.
 */
#include "runtime/sandbox/analytics_file_limits.h"

#include "runtime/scene/json_file.h"

AnalyticsFileLimits LoadAnalyticsFileLimits(const std::string& path) {
  AnalyticsFileLimits limits;
  nlohmann::json root = json_file::Read(path);
  if (!root.is_object()) json_file::Fail(path, "", "expected an object, got " + json_file::TypeName(root));
  json_file::RefuseUnknownKeys(path, root, "", {"rotateBytes", "keepFiles"});
  // Read as signed so that the check below catches a negative number; cast to uint64_t first, -1
  // would pass as a huge limit.
  int64_t bytes = json_file::Get<int64_t>(path, root, "", "rotateBytes", static_cast<int64_t>(limits.rotateBytes));
  if (bytes < 1024) json_file::Fail(path, "/rotateBytes", "expected at least 1024 bytes");
  limits.rotateBytes = static_cast<uint64_t>(bytes);
  limits.keepFiles = json_file::Get<int>(path, root, "", "keepFiles", limits.keepFiles);
  if (limits.keepFiles < 0 || limits.keepFiles > 100) json_file::Fail(path, "/keepFiles", "expected 0 to 100 files");
  return limits;
}
