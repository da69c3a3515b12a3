/*
 * Turns a date format into tokens and writes a moment through them. ExpandStandard replaces a
 * one-letter format with a full pattern and picks the culture to go with it, Tokenize splits that
 * pattern, and AppendToken writes one token at a time onto the output. Bad formats throw in the
 * first two steps, so AppendToken has no error path of its own. The K and z specifiers also read
 * the device's current UTC offset, so their output depends on more than the moment.
 */
#include "runtime/engine/date_time_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include "platform/engine/device.h"

namespace date_time_internal {

// ---- Format strings -------------------------------------------------------------------

std::string Quoted(std::string_view text) {
  constexpr size_t shown = 80;
  if (text.size() <= shown) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, shown)) + "...'";
}

[[noreturn]] void ThrowBadFormat(std::string_view format) {
  throw FormatException("DateTime format " + Quoted(format) + " is not valid.");
}

namespace {

bool IsSpecifier(char c) {
  // The ':' and '/' characters are absent because Tokenize turns them into culture separators. A
  // letter outside this set, such as 'T', is plain text.
  return std::string_view("yMdHhmsfFtKzg").find(c) != std::string_view::npos;
}

void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  // Neighbouring pieces of text share one token, so a quoted word and the space after it become a
  // single literal. IsOptionalPoint relies on this when it looks only at a literal's last
  // character.
  if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
  tokens.back().literal += text;
}

// Returns the index after the closing quote; a backslash inside escapes the next char.
size_t ReadQuoted(std::vector<Token>& tokens, std::string_view format, size_t at) {
  char quote = format[at];
  for (size_t i = at + 1; i < format.size(); ++i) {
    if (format[i] == quote) return i + 1;
    // Stepping onto the escaped character here keeps an escaped quote from closing the text. A
    // backslash at the very end leaves the loop and throws, like a missing closing quote.
    if (format[i] == '\\' && ++i >= format.size()) break;
    AddLiteral(tokens, format.substr(i, 1));
  }
  ThrowBadFormat(format);
}

size_t ReadSpecifier(std::vector<Token>& tokens, std::string_view format, size_t at) {
  char letter = format[at];
  size_t end = at + 1;
  // K has no repeated form, so "KK" becomes two tokens.
  if (letter != 'K') {
    while (end < format.size() && format[end] == letter) ++end;
  }
  int count = static_cast<int>(end - at);
  // A tick is a ten-millionth of a second, so there are no more than seven fraction digits to
  // write or read.
  if ((letter == 'f' || letter == 'F') && count > 7) ThrowBadFormat(format);
  tokens.push_back({letter, count, {}});
  return end;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view format, const CultureInfo& culture) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '\'' || c == '"') {
      i = ReadQuoted(tokens, format, i);
    } else if (c == '\\' || c == '%') {
      if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat(format);
      // A percent sign lets a single specifier stand alone: "d" is a standard format, but "%d" has
      // two characters, passes through ExpandStandard unchanged and means the day number.
      if (c == '%' && IsSpecifier(format[i + 1])) {
        tokens.push_back({format[i + 1], 1, {}});
      } else {
        AddLiteral(tokens, format.substr(i + 1, 1));
      }
      i += 2;
    } else if (IsSpecifier(c)) {
      i = ReadSpecifier(tokens, format, i);
    } else {
      AddLiteral(tokens, c == ':'   ? std::string_view(culture.timeSeparator)
                         : c == '/' ? std::string_view(culture.dateSeparator)
                                    : format.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

// A one-letter format names a pattern; the machine-readable ones ignore the culture.
Pattern ExpandStandard(std::string_view format, const CultureInfo& culture) {
  // Any other length is a custom format, including an empty one, which yields no tokens. The
  // result keeps a pointer to the culture, so the culture must outlive the Pattern.
  if (format.size() != 1) return {std::string(format), &culture};
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  switch (format[0]) {
    case 'd': return {culture.shortDatePattern, &culture};
    case 'D': return {culture.longDatePattern, &culture};
    case 't': return {culture.shortTimePattern, &culture};
    case 'T': return {culture.longTimePattern, &culture};
    case 'f': return {culture.longDatePattern + " " + culture.shortTimePattern, &culture};
    case 'F': return {culture.longDatePattern + " " + culture.longTimePattern, &culture};
    case 'g': return {culture.shortDatePattern + " " + culture.shortTimePattern, &culture};
    case 'G': return {culture.shortDatePattern + " " + culture.longTimePattern, &culture};
    case 's': return {"yyyy'-'MM'-'dd'T'HH':'mm':'ss", &inv};
    case 'o':
    case 'O': return {"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", &inv};
    // The Z is quoted text, written whatever the moment's kind, whereas the K in the pattern above
    // depends on the kind.
    case 'u': return {"yyyy'-'MM'-'dd HH':'mm':'ss'Z'", &inv};
    default: ThrowBadFormat(format);
  }
}

// ---- Formatting -----------------------------------------------------------------------

namespace {

// value >= 0; a custom format may ask for any number of digits ("yyyyyyyyyy").
void AppendNumber(std::string& out, long long value, int minDigits) {
  std::string digits = std::to_string(value);
  // The width only pads and never cuts: 7 with two digits gives "07", while 2024 with three stays
  // "2024".
  if (static_cast<int>(digits.size()) < minDigits) {
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  }
  out += digits;
}

void AppendOffset(std::string& out, TimeSpan offset, int count) {
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  // The sign is written before the value is made positive, because an offset of -30 minutes has
  // zero hours and would otherwise lose it. An offset of -210 minutes gives "-3", "-03" or
  // "-03:30" for counts 1, 2 and 3.
  out += minutes < 0 ? '-' : '+';
  minutes = std::abs(minutes);  // at most 14 hours, so no overflow
  AppendNumber(out, minutes / 60, count == 1 ? 1 : 2);
  if (count >= 3) {
    out += ':';
    AppendNumber(out, minutes % 60, 2);
  }
}

void AppendFraction(std::string& out, const Moment& m, const Token& t) {
  int64_t scaled = m.fraction;
  // Drops the digits beyond the requested count without rounding: 1234567 ticks with count 3
  // become 123. Padding then restores leading zeros, so 50000 ticks give "005".
  for (int i = t.count; i < 7; ++i) scaled /= 10;
  std::string digits;
  AppendNumber(digits, scaled, t.count);
  if (t.letter == 'F') {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // When F has no digits left, the point already written before it goes too, so "ss.FFF" writes
    // a whole second 7 as "07".
    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
  }
  out += digits;
}

void AppendName(std::string& out, const std::string& name, int count) {
  out += count == 1 ? name.substr(0, 1) : name;
}

// One or two letters write the number, three the abbreviated name, more the full name.
template <size_t N>
void AppendNumberOrName(std::string& out, int number, int count, size_t nameIndex,
                        const std::array<std::string, N>& abbreviated,
                        const std::array<std::string, N>& full) {
  // The number and the name can come from different values: for 'd' the number is the day of the
  // month and the name index is the weekday.
  if (count <= 2) {
    AppendNumber(out, number, count);
  } else {
    out += count == 3 ? abbreviated[nameIndex] : full[nameIndex];
  }
}

}  // namespace

void AppendToken(std::string& out, const Moment& m, const Token& t, const CultureInfo& c) {
  // Longer runs such as "HHHH" behave like two letters instead of padding to four digits.
  int two = std::min(t.count, 2);
  const auto month = static_cast<size_t>(m.date.month - 1);
  const auto weekday = static_cast<size_t>(m.dayOfWeek);
  switch (t.letter) {
    case 0: out += t.literal; break;
    // The year 2005 gives "5" for one letter, "05" for two and "2005" for four.
    case 'y': AppendNumber(out, t.count <= 2 ? m.date.year % 100 : m.date.year, t.count); break;
    case 'M':
      AppendNumberOrName(out, m.date.month, t.count, month, c.abbreviatedMonthNames, c.monthNames);
      break;
    case 'd':
      AppendNumberOrName(out, m.date.day, t.count, weekday, c.abbreviatedDayNames, c.dayNames);
      break;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case 'h': AppendNumber(out, m.hour % 12 == 0 ? 12 : m.hour % 12, two); break;
    case 'H': AppendNumber(out, m.hour, two); break;
    case 'm': AppendNumber(out, m.minute, two); break;
    case 's': AppendNumber(out, m.second, two); break;
    case 'f':
    case 'F': AppendFraction(out, m, t); break;
    case 't': AppendName(out, m.hour < 12 ? c.amDesignator : c.pmDesignator, two); break;
    case 'K':
      // A moment that is neither UTC nor local writes nothing for K, but z below gives it the
      // device's offset.
      if (m.kind == DateTimeKind::Utc) out += 'Z';
      if (m.kind == DateTimeKind::Local) AppendOffset(out, Device::LocalUtcOffset(), 3);
      break;
    case 'z':
      AppendOffset(out, m.kind == DateTimeKind::Utc ? TimeSpan() : Device::LocalUtcOffset(),
                   t.count);
      break;
    case 'g': out += "A.D."; break;
  }
}

}  // namespace date_time_internal
