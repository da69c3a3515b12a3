#include "runtime/scene/json_file.h"

#include <fstream>
#include <iterator>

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

const std::string* GetText(const std::string& path, const nlohmann::json& obj, const JsonPos& pos, std::string_view key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &Text(path, *it, JsonPos(pos, key));
}

const std::string& Text(const std::string& path, const nlohmann::json& v, const JsonPos& pos) {
  if (!v.is_string()) Fail(path, pos, "expected a text, got " + TypeName(v));
  return v.get_ref<const std::string&>();
}

// The whole file in one read into a buffer of its size (a stream copy would pass every byte
// through a string stream first).
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw AssetError(path + ": cannot be read");
  std::streamoff size = in.tellg();
  std::string text;
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
  }
  // Not a plain file (a pipe, a device): its size is unknown, so it is read to its end.
  if (size <= 0 || in.bad()) {
    std::ifstream again(path, std::ios::binary);
    if (!again) throw AssetError(path + ": cannot be read");
    text.assign(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>());
  }
  return text;
}

nlohmann::json Read(const std::string& path) { return ParseText(path, ReadText(path)); }

nlohmann::json ParseText(const std::string& path, const std::string& text) {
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

void Fail(const std::string& path, const JsonPos& pos, const std::string& problem) { Fail(path, pos.Text(), problem); }

std::string TypeName(const nlohmann::json& j) {
  if (j.is_string()) return "the text " + j.dump();
  if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
  if (j.is_number()) return "the number " + j.dump();
  if (j.is_null()) return "null";
  if (j.is_array()) return "a list";
  return "an object";
}

}  // namespace json_file
