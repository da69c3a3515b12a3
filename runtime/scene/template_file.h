#pragma once
// Template names: a template "car_sedan" is the file <assets>/templates/car_sedan.json. A
// name given in an asset file is checked when that file loads, so that a misspelt one is
// reported with the file and its JSON position rather than when something is spawned.

#include <string>

class JsonPos;

namespace template_file {
// A plain file name: not empty, no '/', no "..".
bool IsName(const std::string& name);
// <assetsDir>/templates/<name>.json, for a name that IsName.
std::string PathOf(const std::string& assetsDir, const std::string& name);
// The file of template `name`; fails (AssetError naming `path` and `pointer`) when the name
// is not a plain file name or no such template exists.
std::string Require(const std::string& assetsDir, const std::string& name, const std::string& path,
                    const std::string& pointer);
std::string Require(const std::string& assetsDir, const std::string& name, const std::string& path, const JsonPos& pos);
}  // namespace template_file
