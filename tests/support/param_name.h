#pragma once
// Names for parameterized test instances, made from the case itself so that they read as
// what is tested and are the same in every run. gtest accepts letters, digits and '_' only.

#include <charconv>
#include <string>
#include <string_view>

// Letters and digits are kept and every other character becomes one '_', so texts that
// differ only in spacing or punctuation keep distinct names; a leading '-' reads "Minus".
// A text without a letter or digit is named by its bytes in hex ("Empty" when it has none).
inline std::string ParamName(std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty()) return "Empty";
  std::string name;
  bool anyAlnum = false;
  for (char c : text) anyAlnum = anyAlnum || alnum(c);
  if (!anyAlnum) {
    name = "x";
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      name += hex[byte >> 4];
      name += hex[byte & 15];
    }
    return name;
  }
  if (text.front() == '-') {
    name = "Minus";
    text.remove_prefix(1);
  }
  for (char c : text) name += alnum(c) ? c : '_';
  return name;
}

// The shortest text that reads back as `value`: "2.5", "-0.125", "1e+21", "inf".
template <class Real>
std::string RealText(Real value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, static_cast<size_t>(end - text));
}

inline std::string ParamName(double value) { return ParamName(RealText(value)); }
inline std::string ParamName(float value) { return ParamName(RealText(value)); }
inline std::string ParamName(long long value) { return ParamName(std::to_string(value)); }
inline std::string ParamName(int value) { return ParamName(std::to_string(value)); }
