#pragma once
// The scenes of the build by index and name, read from <assets>/build.json:
//   {"scenes": [{"index": 0, "name": "Boot", "file": "scenes/boot.json"}, ...]}

#include <map>
#include <string>

struct BuildEntry {
  int index = 0;
  std::string name;
  std::string file;  // relative to the assets folder
};

class BuildList {
 public:
  // Throws AssetError naming the file and the JSON position of what is wrong.
  static BuildList Load(const std::string& assetsDir);
  const BuildEntry& Entry(int index) const;         // throws AssetError when unknown
  const BuildEntry& Entry(const std::string& name) const;  // throws AssetError when unknown
  int Count() const { return static_cast<int>(byIndex_.size()); }
  const std::map<int, BuildEntry>& All() const { return byIndex_; }

 private:
  std::string path_;
  std::map<int, BuildEntry> byIndex_;
};
