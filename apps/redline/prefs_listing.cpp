#include "apps/redline/prefs_listing.h"

#include <fmt/format.h>

namespace {

// Length of the valid UTF-8 sequence starting at `at` (shortest form, no surrogates, at
// most U+10FFFF), or 0 when the byte there does not start one.
size_t Utf8Length(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
  }
  unsigned char second = length > 1 ? byte(at + 1) : 0;
  if (lead == 0xe0 && second < 0xa0) return 0;  // overlong
  if (lead == 0xed && second > 0x9f) return 0;  // surrogate
  if (lead == 0xf0 && second < 0x90) return 0;  // overlong
  if (lead == 0xf4 && second > 0x8f) return 0;  // above U+10FFFF
  return length;
}

}  // namespace

std::string EscapeStoredText(std::string_view text, bool quoted) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    auto c = static_cast<unsigned char>(text[at]);
    size_t length = Utf8Length(text, at);
    if (length == 0 || c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
      ++at;
      continue;
    }
    // U+0080 .. U+009F: C1 controls, which some terminals obey as escape sequences.
    if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[at + 1]));
    } else if (c == '\\' || (quoted && c == '"')) {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out.append(text, at, length);
    }
    at += length;
  }
  return out;
}

std::string PrefLine(const PrefEntry& e) {
  std::string key = EscapeStoredText(e.key, false);
  switch (e.type) {
    case PrefEntry::Type::Int: return fmt::format("{}\tint\t{}", key, e.intValue);
    case PrefEntry::Type::Float: return fmt::format("{}\tfloat\t{}", key, e.floatValue);
    case PrefEntry::Type::String: break;
  }
  return fmt::format("{}\tstring\t\"{}\"", key, EscapeStoredText(e.stringValue, true));
}
