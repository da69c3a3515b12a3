#pragma once
// TemplateCache: the template files of the assets folder, each checked and parsed once per
// scene load instead of once per object made from it (a highway start makes 30 traffic cars
// from 4 files). A scene load empties it, so a template edited between loads is read anew;
// within one load the parsed files stay, at stable addresses, until then.

#include <string>
#include <nlohmann/json.hpp>

namespace template_cache {
// The parsed file (read through json_file::Read, which throws AssetError; failures are not kept).
const nlohmann::json& Parsed(const std::string& file);
// Keeps `parsed` as the parse of `file` for this load (read ahead of the load, elsewhere).
void Adopt(const std::string& file, nlohmann::json parsed);
// Whether `file` was found to be a regular file since the last load.
bool Exists(const std::string& file);
void MarkExists(const std::string& file);
// Forgets every file; `assetsDir` starts the next use (a new assets folder forgets too).
void Clear();
void UseAssets(const std::string& assetsDir);
}  // namespace template_cache
