#pragma once
// Reading asset JSON with errors that name the file and the position: a syntax error by
// line and column, a value of the wrong shape by its JSON pointer ("/objects/2/name").

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include "platform/engine/scene_manager.h"
#include "runtime/scene/json_pos.h"

namespace json_file {
// Lists and objects nest at most this deep in an asset file.
inline constexpr int kMaxDepth = 256;
// Throws AssetError "<path>:<line>:<column>: <problem>" for unreadable or malformed JSON, or
// JSON nested deeper than kMaxDepth.
nlohmann::json Read(const std::string& path);
// The two halves of Read: the file's bytes (AssetError when it cannot be read), and their
// parse, with errors naming `path`.
std::string ReadText(const std::string& path);
nlohmann::json ParseText(const std::string& path, const std::string& text);
[[noreturn]] void Fail(const std::string& path, const std::string& pointer, const std::string& problem);
[[noreturn]] void Fail(const std::string& path, const JsonPos& pos, const std::string& problem);
std::string TypeName(const nlohmann::json& j);
// Fails at the first member of `obj` not among `known`, as "unknown <noun> \"<key>\"": a
// misspelt key would otherwise be ignored silently and the default used.
void RefuseUnknownKeys(const std::string& path, const nlohmann::json& obj, const std::string& pointer,
                       std::initializer_list<const char*> known, const char* noun = "key");
// The member `key` of `obj` as a T, or `fallback` when absent; throws when it has another type.
template <class T>
T Get(const std::string& path, const nlohmann::json& obj, const std::string& pointer, const char* key, T fallback);

// For a walk that keeps its position as a JsonPos: nothing is spelt out, and no key is
// copied, unless one fails.
// The text member `key` of `obj`, or null when absent; throws when it is not a text.
const std::string* GetText(const std::string& path, const nlohmann::json& obj, const JsonPos& pos, std::string_view key);
// `v` as a text; throws, naming `pos`, when it is not one.
const std::string& Text(const std::string& path, const nlohmann::json& v, const JsonPos& pos);
// `v` as a T; throws, naming `pos`, when it has another type.
template <class T>
T As(const std::string& path, const nlohmann::json& v, const JsonPos& pos);
}  // namespace json_file

template <class T>
T json_file::Get(const std::string& path, const nlohmann::json& obj, const std::string& pointer, const char* key, T fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // The position is spelt out only for an error: a load reads thousands of keys.
  const JsonPos parent(pointer);
  return As<T>(path, *it, JsonPos(parent, key));
}

template <class T>
T json_file::As(const std::string& path, const nlohmann::json& v, const JsonPos& pos) {
  if constexpr (std::is_same_v<T, std::string>) {
    return Text(path, v, pos);
  } else {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) Fail(path, pos, "expected true or false, got " + TypeName(v));
    } else if constexpr (std::is_integral_v<T>) {
      if (!v.is_number_integer()) Fail(path, pos, "expected a whole number, got " + TypeName(v));
    } else {
      static_assert(std::is_floating_point_v<T>, "a text, a truth value or a number");
      if (!v.is_number()) Fail(path, pos, "expected a number, got " + TypeName(v));
    }
    return v.template get<T>();
  }
}
