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
  // nlohmann messages read "[json.exception.parse_error.101] parse error at line 3, column 5:
  // <reason>", and the reason may itself hold ": " ("...; last read: 'tru'"): only the
  // prefix up to the position goes.
  size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The offset of the first bracket that opens a level deeper than kMaxDepth, or npos. Brackets
// inside strings do not count. The parser still judges the syntax; this only keeps a file
// from nesting deeper than the recursive walks over parsed JSON (copies, dumps) can go.
size_t TooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

[[noreturn]] void FailAt(const std::string& path, const std::string& text, size_t offset, const std::string& problem) {
  auto [line, col] = LineColumn(text, offset);
  throw AssetError(path + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + problem);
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
  if (size_t deep = TooDeep(text); deep != std::string::npos)
    FailAt(path, text, deep, "nested deeper than " + std::to_string(kMaxDepth) + " levels of lists and objects");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    FailAt(path, text, e.byte > 0 ? e.byte - 1 : 0, Problem(e.what()));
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
