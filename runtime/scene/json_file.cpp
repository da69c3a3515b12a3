#include "runtime/scene/json_file.h"

#include <fstream>
#include <sstream>

namespace json_file {

namespace {
// Line and column (1-based) of byte offset `pos` in `text`.
std::pair<size_t, size_t> LineColumn(const std::string& text, size_t pos) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return {line, col};
}

std::string Problem(const std::string& what) {
  // nlohmann messages read "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
  size_t colon = what.rfind(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

void RefuseUnknownKeys(const std::string& path, const nlohmann::json& obj, const std::string& pointer,
                       std::initializer_list<const char*> known, const char* noun) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Fail(path, pointer + "/" + it.key(), std::string("unknown ") + noun + " \"" + it.key() + "\"");
  }
}

nlohmann::json Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    auto [line, col] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    throw AssetError(path + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + Problem(e.what()));
  }
}

void Fail(const std::string& path, const std::string& pointer, const std::string& problem) {
  throw AssetError(path + ": at " + (pointer.empty() ? "/" : pointer) + ": " + problem);
}

std::string TypeName(const nlohmann::json& j) {
  if (j.is_string()) return "the text " + j.dump();
  if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
  if (j.is_number()) return "the number " + j.dump();
  if (j.is_null()) return "null";
  if (j.is_array()) return "a list";
  return "an object";
}

}  // namespace json_file
