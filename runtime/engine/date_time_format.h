#pragma once
// DateTime's format strings: the tokenizer that turns a standard or custom format into
// specifier and literal tokens, and the formatter that writes a moment token by token.
// The exact parser reads with the same tokens.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/engine/culture_info.h"
#include "platform/engine/date_time.h"
#include "runtime/engine/date_time_calendar.h"

namespace date_time_internal {

// One piece of a custom format: a specifier letter repeated count times, or literal text.
struct Token {
  char letter = 0;  // 0 for a literal
  int count = 0;
  std::string literal;
};

struct Pattern {
  std::string format;
  const CultureInfo* culture;
};

struct Moment {
  CivilDate date;
  int hour, minute, second;
  int64_t fraction;  // ticks within the second
  DayOfWeek dayOfWeek;
  DateTimeKind kind;
};

// The text between single quotes, cut after 80 characters, for error messages.
std::string Quoted(std::string_view text);
// Throws FormatException naming `format`.
[[noreturn]] void ThrowBadFormat(std::string_view format);
// Throws FormatException for a malformed custom format.
std::vector<Token> Tokenize(std::string_view format, const CultureInfo& culture);
Pattern ExpandStandard(std::string_view format, const CultureInfo& culture);
void AppendToken(std::string& out, const Moment& m, const Token& t, const CultureInfo& c);

}  // namespace date_time_internal
