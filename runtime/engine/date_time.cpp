#include "platform/engine/date_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "platform/engine/device.h"

namespace {

// ---- Calendar -------------------------------------------------------------------------

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr uint64_t KindShift = 62;
constexpr uint64_t TicksMask = (uint64_t{1} << KindShift) - 1;
constexpr uint64_t LocalFlag = uint64_t{1} << 63;
// Local binary values that fall before year 1 in UTC wrap to the top of the 62-bit range.
constexpr int64_t TicksCeiling = int64_t{1} << KindShift;

constexpr std::array<int, 13> DaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                213, 244, 274, 305, 335, 366};

const std::array<int, 13>& DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
}

[[noreturn]] void ThrowOutOfRange(const char* part, long long value, int low, int high) {
  throw std::out_of_range(std::string("DateTime: ") + part + " " + std::to_string(value) +
                          " is outside " + std::to_string(low) + ".." + std::to_string(high) + ".");
}

[[noreturn]] void ThrowUnrepresentable() {
  throw std::out_of_range(
      "DateTime: the added or subtracted value results in a date outside 0001..9999.");
}

void CheckPart(const char* part, long long value, int low, int high) {
  if (value < low || value > high) ThrowOutOfRange(part, value, low, high);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

int64_t DateToTicks(int year, int month, int day) {
  CheckPart("year", year, 1, 9999);
  CheckPart("month", month, 1, 12);
  CheckPart("day", day, 1, DateTime::DaysInMonth(year, month));
  int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
  return days * TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
  CheckPart("hour", hour, 0, 23);
  CheckPart("minute", minute, 0, 59);
  CheckPart("second", second, 0, 59);
  CheckPart("millisecond", millisecond, 0, 999);
  return ((int64_t{hour} * 60 + minute) * 60 + second) * TimeSpan::TicksPerSecond +
         int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
}

struct CivilDate {
  int year, month, day, dayOfYear;
};

// Splits a day count into 400-, 100-, 4- and 1-year cycles. The last year of a 100- or
// 4-year cycle is one day longer, hence the clamps to 3.
CivilDate ToCivil(int64_t ticks) {
  auto n = static_cast<int>(ticks / TicksPerDay);
  int y400 = n / 146097;
  n -= y400 * 146097;
  int y100 = std::min(n / 36524, 3);
  n -= y100 * 36524;
  int y4 = n / 1461;
  n -= y4 * 1461;
  int y1 = std::min(n / 365, 3);
  n -= y1 * 365;
  int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const auto& table = DaysToMonth(year);
  int month = n / 32 + 1;  // never past the right month: no month is shorter than 28 days
  while (n >= table[static_cast<size_t>(month)]) ++month;
  return {year, month, n - table[static_cast<size_t>(month) - 1] + 1, n + 1};
}

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

std::string Quoted(std::string_view text) {
  constexpr size_t shown = 80;
  if (text.size() <= shown) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, shown)) + "...'";
}

[[noreturn]] void ThrowUnparsable(std::string_view text) {
  throw FormatException("String " + Quoted(text) + " was not recognized as a valid DateTime.");
}

// ---- Format strings -------------------------------------------------------------------

// One piece of a custom format: a specifier letter repeated count times, or literal text.
struct Token {
  char letter = 0;  // 0 for a literal
  int count = 0;
  std::string literal;
};

bool IsSpecifier(char c) {
  return std::string_view("yMdHhmsfFtKzg").find(c) != std::string_view::npos;
}

[[noreturn]] void ThrowBadFormat(std::string_view format) {
  throw FormatException("DateTime format " + Quoted(format) + " is not valid.");
}

void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
  tokens.back().literal += text;
}

// Returns the index after the closing quote; a backslash inside escapes the next char.
size_t ReadQuoted(std::vector<Token>& tokens, std::string_view format, size_t at) {
  char quote = format[at];
  for (size_t i = at + 1; i < format.size(); ++i) {
    if (format[i] == quote) return i + 1;
    if (format[i] == '\\' && ++i >= format.size()) break;
    AddLiteral(tokens, format.substr(i, 1));
  }
  ThrowBadFormat(format);
}

size_t ReadSpecifier(std::vector<Token>& tokens, std::string_view format, size_t at) {
  char letter = format[at];
  size_t end = at + 1;
  if (letter != 'K') {
    while (end < format.size() && format[end] == letter) ++end;
  }
  int count = static_cast<int>(end - at);
  if ((letter == 'f' || letter == 'F') && count > 7) ThrowBadFormat(format);
  tokens.push_back({letter, count, {}});
  return end;
}

std::vector<Token> Tokenize(std::string_view format, const CultureInfo& culture) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '\'' || c == '"') {
      i = ReadQuoted(tokens, format, i);
    } else if (c == '\\' || c == '%') {
      if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat(format);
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

struct Pattern {
  std::string format;
  const CultureInfo* culture;
};

// A one-letter format names a pattern; the machine-readable ones ignore the culture.
Pattern ExpandStandard(std::string_view format, const CultureInfo& culture) {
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
    case 'u': return {"yyyy'-'MM'-'dd HH':'mm':'ss'Z'", &inv};
    default: ThrowBadFormat(format);
  }
}

// ---- Formatting -----------------------------------------------------------------------

// value >= 0; a custom format may ask for any number of digits ("yyyyyyyyyy").
void AppendNumber(std::string& out, long long value, int minDigits) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) {
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  }
  out += digits;
}

void AppendOffset(std::string& out, TimeSpan offset, int count) {
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  out += minutes < 0 ? '-' : '+';
  minutes = std::abs(minutes);  // at most 14 hours, so no overflow
  AppendNumber(out, minutes / 60, count == 1 ? 1 : 2);
  if (count >= 3) {
    out += ':';
    AppendNumber(out, minutes % 60, 2);
  }
}

struct Moment {
  CivilDate date;
  int hour, minute, second;
  int64_t fraction;  // ticks within the second
  DayOfWeek dayOfWeek;
  DateTimeKind kind;
};

void AppendFraction(std::string& out, const Moment& m, const Token& t) {
  int64_t scaled = m.fraction;
  for (int i = t.count; i < 7; ++i) scaled /= 10;
  std::string digits;
  AppendNumber(digits, scaled, t.count);
  if (t.letter == 'F') {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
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
  if (count <= 2) {
    AppendNumber(out, number, count);
  } else {
    out += count == 3 ? abbreviated[nameIndex] : full[nameIndex];
  }
}

void AppendToken(std::string& out, const Moment& m, const Token& t, const CultureInfo& c) {
  int two = std::min(t.count, 2);
  const auto month = static_cast<size_t>(m.date.month - 1);
  const auto weekday = static_cast<size_t>(m.dayOfWeek);
  switch (t.letter) {
    case 0: out += t.literal; break;
    case 'y': AppendNumber(out, t.count <= 2 ? m.date.year % 100 : m.date.year, t.count); break;
    case 'M':
      AppendNumberOrName(out, m.date.month, t.count, month, c.abbreviatedMonthNames, c.monthNames);
      break;
    case 'd':
      AppendNumberOrName(out, m.date.day, t.count, weekday, c.abbreviatedDayNames, c.dayNames);
      break;
    case 'h': AppendNumber(out, m.hour % 12 == 0 ? 12 : m.hour % 12, two); break;
    case 'H': AppendNumber(out, m.hour, two); break;
    case 'm': AppendNumber(out, m.minute, two); break;
    case 's': AppendNumber(out, m.second, two); break;
    case 'f':
    case 'F': AppendFraction(out, m, t); break;
    case 't': AppendName(out, m.hour < 12 ? c.amDesignator : c.pmDesignator, two); break;
    case 'K':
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

// ---- Reading text ---------------------------------------------------------------------

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  size_t Position() const { return pos_; }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool NextIsDigit() const { return IsDigit(Peek()); }
  void SkipSpaces() {
    while (IsSpace(Peek())) ++pos_;
  }
  bool Skip(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Up to maxDigits digits, at least minDigits. Runs too long for any date part read as
  // 10^9, which every range check refuses, instead of overflowing.
  std::optional<int> Digits(int minDigits, int maxDigits, int* read = nullptr) {
    int value = 0, n = 0;
    while (n < maxDigits && NextIsDigit()) {
      int digit = text_[pos_++] - '0';
      value = value >= 100'000'000 ? 1'000'000'000 : value * 10 + digit;
      ++n;
    }
    if (read) *read = n;
    if (n < minDigits) return std::nullopt;
    return value;
  }
  bool MatchIgnoringCase(std::string_view word) {
    if (word.empty() || text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (Lower(text_[pos_ + i]) != Lower(word[i])) return false;
    }
    pos_ += word.size();
    return true;
  }
  bool Match(std::string_view literal) {
    if (text_.substr(pos_, literal.size()) != literal) return false;
    pos_ += literal.size();
    return true;
  }
  // Index of the longest name that matches here, or -1.
  template <size_t N>
  int MatchName(const std::array<std::string, N>& names) {
    int best = -1;
    for (size_t i = 0; i < N; ++i) {
      bool longer = best < 0 || names[i].size() > names[static_cast<size_t>(best)].size();
      if (longer && Cursor(*this).MatchIgnoringCase(names[i])) best = static_cast<int>(i);
    }
    if (best >= 0) pos_ += names[static_cast<size_t>(best)].size();
    return best;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

enum class Designator { None, Am, Pm };

// What a text said, before it is checked and turned into a moment.
struct Fields {
  std::optional<int> year, month, day, hour, minute, second;
  int64_t fraction = 0;
  std::optional<int> dayOfWeek;
  Designator designator = Designator::None;
  std::optional<int64_t> offsetTicks;  // set when the text carried a zone
};

// Two-digit years mean 1950..2049.
int FourDigitYear(int year) { return year < 50 ? 2000 + year : year < 100 ? 1900 + year : year; }

bool Set(std::optional<int>& field, int value) {
  if (field && *field != value) return false;
  field = value;
  return true;
}

// "Z", or a sign, 1-2 digits of hours and optionally ':' and two digits of minutes.
bool ReadZone(Cursor& in, Fields& f, bool allowMinutes, bool needMinutes) {
  if (in.Skip('Z') || in.Skip('z')) {
    f.offsetTicks = 0;
    return true;
  }
  int sign = in.Skip('+') ? 1 : in.Skip('-') ? -1 : 0;
  auto hours = sign != 0 ? in.Digits(1, 2) : std::nullopt;
  if (!hours || *hours > 14) return false;
  int minutes = 0;
  if (allowMinutes && in.Skip(':')) {
    auto m = in.Digits(2, 2);
    if (!m || *m > 59) return false;
    minutes = *m;
  } else if (needMinutes) {
    return false;
  }
  f.offsetTicks = sign * ((int64_t{*hours} * 60 + minutes) * TimeSpan::TicksPerMinute);
  return true;
}

bool ReadDesignator(Cursor& in, Fields& f, const CultureInfo& c, bool firstLetterOnly) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  for (const std::string* am : {&c.amDesignator, &inv.amDesignator}) {
    if (in.MatchIgnoringCase(firstLetterOnly ? am->substr(0, 1) : *am)) {
      f.designator = Designator::Am;
      return true;
    }
  }
  for (const std::string* pm : {&c.pmDesignator, &inv.pmDesignator}) {
    if (in.MatchIgnoringCase(firstLetterOnly ? pm->substr(0, 1) : *pm)) {
      f.designator = Designator::Pm;
      return true;
    }
  }
  return false;
}

std::optional<int> ApplyDesignator(int hour, Designator d) {
  if (d == Designator::None) return hour;
  if (hour > 12) return std::nullopt;
  if (d == Designator::Am) return hour == 12 ? 0 : hour;
  return hour == 12 ? 12 : hour + 12;
}

// Checks the fields and builds the moment; a zone converts it to the device's local time.
std::optional<DateTime> Compose(const Fields& f) {
  bool anyDate = f.year || f.month || f.day;
  DateTime today = f.year ? DateTime() : Device::LocalNow();  // read only when needed
  int year = f.year.value_or(today.Year());
  int month = f.month.value_or(anyDate ? 1 : today.Month());
  int day = f.day.value_or(anyDate ? 1 : today.Day());
  auto hour = ApplyDesignator(f.hour.value_or(0), f.designator);
  int minute = f.minute.value_or(0), second = f.second.value_or(0);
  if (!InRange(year, 1, 9999) || !InRange(month, 1, 12) ||
      !InRange(day, 1, DateTime::DaysInMonth(year, month)) || !hour || !InRange(*hour, 0, 23) ||
      !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
    return std::nullopt;
  }
  DateTime moment = DateTime(year, month, day, *hour, minute, second) + TimeSpan(f.fraction);
  if (f.dayOfWeek && *f.dayOfWeek != static_cast<int>(moment.DayOfWeek())) return std::nullopt;
  if (!f.offsetTicks) return moment;
  int64_t local = moment.Ticks() - *f.offsetTicks + Device::LocalUtcOffset().Ticks();
  if (local < 0 || local > DateTime::MaxTicks) return std::nullopt;
  return DateTime(local, DateTimeKind::Local);
}

// ---- Exact parsing --------------------------------------------------------------------

std::optional<int> ReadNumber(Cursor& in, int count) {
  return count == 1 ? in.Digits(1, 2) : in.Digits(count, count);
}

bool ReadFraction(Cursor& in, Fields& f, int minDigits, int maxDigits) {
  int read = 0;
  auto digits = in.Digits(minDigits, maxDigits, &read);
  if (!digits) return false;
  int64_t ticks = *digits;
  for (int i = read; i < 7; ++i) ticks *= 10;
  f.fraction = ticks;
  return true;
}

bool ReadCalendarName(Cursor& in, Fields& f, const Token& t, const CultureInfo& c) {
  int index = t.letter == 'M' ? in.MatchName(t.count == 3 ? c.abbreviatedMonthNames : c.monthNames)
                              : in.MatchName(t.count == 3 ? c.abbreviatedDayNames : c.dayNames);
  if (index < 0) return false;
  return t.letter == 'M' ? Set(f.month, index + 1) : Set(f.dayOfWeek, index);
}

bool ReadToken(Cursor& in, Fields& f, const Token& t, const CultureInfo& c) {
  if (t.letter == 0) return in.Match(t.literal);
  if ((t.letter == 'M' || t.letter == 'd') && t.count >= 3) return ReadCalendarName(in, f, t, c);
  int two = std::min(t.count, 2);
  std::optional<int> n;
  switch (t.letter) {
    case 'y':
      n = ReadNumber(in, t.count);
      return n && Set(f.year, t.count <= 2 ? FourDigitYear(*n) : *n);
    case 'M': return (n = ReadNumber(in, t.count)) && Set(f.month, *n);
    case 'd': return (n = ReadNumber(in, t.count)) && Set(f.day, *n);
    case 'h':
    case 'H': return (n = ReadNumber(in, two)) && Set(f.hour, *n);
    case 'm': return (n = ReadNumber(in, two)) && Set(f.minute, *n);
    case 's': return (n = ReadNumber(in, two)) && Set(f.second, *n);
    case 'f':
    case 'F': return ReadFraction(in, f, t.letter == 'f' ? t.count : 0, t.count);
    case 't': return ReadDesignator(in, f, c, t.count == 1);
    case 'K':
      return in.AtEnd() || !(in.Peek() == 'Z' || in.Peek() == '+' || in.Peek() == '-') ||
             ReadZone(in, f, true, true);
    case 'z': return ReadZone(in, f, t.count >= 3, t.count >= 3);
    case 'g': return in.MatchIgnoringCase("A.D.") || in.MatchIgnoringCase("AD");
  }
  return false;
}

// A literal ending in '.' before F specifiers, which may be absent together with them.
bool IsOptionalPoint(const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  return t.letter == 0 && !t.literal.empty() && t.literal.back() == '.' && i + 1 < tokens.size() &&
         tokens[i + 1].letter == 'F';
}

Token WithoutPoint(Token t) {
  t.literal.pop_back();
  return t;
}

// ---- Lenient parsing ------------------------------------------------------------------

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The order in which the culture's short date names year, month and day.
DateOrder OrderOf(const CultureInfo& culture) {
  size_t y = culture.shortDatePattern.find('y');
  size_t m = culture.shortDatePattern.find('M');
  size_t d = culture.shortDatePattern.find('d');
  if (y < m && y < d) return DateOrder::YearMonthDay;
  return d < m ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

// A whole digit run of 1..maxDigits digits.
std::optional<int> ReadRun(Cursor& in, int maxDigits, int* read = nullptr) {
  auto n = in.Digits(1, maxDigits, read);
  if (!n || in.NextIsDigit()) return std::nullopt;
  return n;
}

std::optional<int> YearFrom(int value, int digits) {
  if (digits <= 2) return FourDigitYear(value);
  return value;
}

bool ReadDate(Cursor& in, Fields& f, const CultureInfo& culture) {
  int firstDigits = 0;
  auto first = ReadRun(in, 4, &firstDigits);
  char separator = in.Peek();
  if (!first || (separator != '/' && separator != '-' && separator != '.')) return false;
  in.Skip(separator);
  auto second = ReadRun(in, 2);
  if (!second || !in.Skip(separator)) return false;
  int lastDigits = 0;
  auto third = ReadRun(in, 4, &lastDigits);
  if (!third) return false;
  DateOrder order = firstDigits > 2 ? DateOrder::YearMonthDay : OrderOf(culture);
  if (order == DateOrder::YearMonthDay) {
    if (lastDigits > 2) return false;
    f.year = YearFrom(*first, firstDigits);
    f.month = second;
    f.day = third;
    return true;
  }
  if (firstDigits > 2) return false;
  f.year = YearFrom(*third, lastDigits);
  f.month = order == DateOrder::MonthDayYear ? first : second;
  f.day = order == DateOrder::MonthDayYear ? second : first;
  return true;
}

bool ReadTime(Cursor& in, Fields& f, const CultureInfo& culture) {
  f.hour = ReadRun(in, 2);
  if (!f.hour || !in.Skip(':') || !(f.minute = ReadRun(in, 2))) return false;
  if (in.Skip(':')) {
    if (!(f.second = ReadRun(in, 2))) return false;
    if (in.Skip('.') && !(ReadFraction(in, f, 1, 7) && !in.NextIsDigit())) return false;
  }
  Cursor beforeSpaces = in;
  in.SkipSpaces();
  if (!ReadDesignator(in, f, culture, false)) in = beforeSpaces;
  Cursor beforeZone = in;
  in.SkipSpaces();
  char next = in.Peek();
  if (next == 'Z' || next == 'z' || next == '+' || next == '-') return ReadZone(in, f, true, false);
  in = beforeZone;
  return true;
}

bool ReadLenient(Cursor& in, Fields& f, const CultureInfo& culture) {
  in.SkipSpaces();
  if (!ReadDate(in, f, culture)) return false;
  bool isoTime = in.Skip('T');
  size_t afterDate = in.Position();
  in.SkipSpaces();
  if (in.AtEnd()) return !isoTime;
  if (!isoTime && in.Position() == afterDate) return false;  // the time needs a separator
  if (!ReadTime(in, f, culture)) return false;
  in.SkipSpaces();
  return in.AtEnd();
}

}  // namespace

// ---- DateTime -------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) {
    throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " are outside 0.." +
                            std::to_string(MaxTicks) + ".");
  }
  CheckPart("kind", static_cast<int>(kind), 0, 2);
}

DateTime::DateTime(int year, int month, int day) : ticks_(DateToTicks(year, month, day)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond),
               kind) {}

DateTime DateTime::Now() { return Device::LocalNow(); }

DateTime DateTime::UtcNow() { return Device::LocalNow().ToUniversalTime(); }

DateTime DateTime::Today() { return Device::LocalNow().Date(); }

bool DateTime::IsLeapYear(int year) {
  CheckPart("year", year, 1, 9999);
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  CheckPart("month", month, 1, 12);
  const auto& table = DaysToMonth(year);
  return table[static_cast<size_t>(month)] - table[static_cast<size_t>(month) - 1];
}

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
  return DateTime(value.ticks_, kind);
}

int DateTime::Year() const { return ToCivil(ticks_).year; }
int DateTime::Month() const { return ToCivil(ticks_).month; }
int DateTime::Day() const { return ToCivil(ticks_).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks_).dayOfYear; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

// Day 0 (0001-01-01) was a Monday.
DayOfWeek DateTime::DayOfWeek() const {
  return static_cast<enum DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

// Both bounds are computed without overflow because 0 <= ticks_ <= MaxTicks.
DateTime DateTime::AddTicks(int64_t ticks) const {
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) ThrowUnrepresentable();
  return DateTime(ticks_ + ticks, kind_);
}

// Whole units are scaled exactly in integers; only the fraction goes through a double.
DateTime DateTime::AddScaled(double value, double ticksPerUnit) const {
  if (!(std::fabs(value) * ticksPerUnit <= static_cast<double>(MaxTicks))) ThrowUnrepresentable();
  double whole = std::trunc(value);
  int64_t ticks = static_cast<int64_t>(whole) * static_cast<int64_t>(ticksPerUnit) +
                  static_cast<int64_t>(std::round((value - whole) * ticksPerUnit));
  return AddTicks(ticks);
}

DateTime DateTime::AddMilliseconds(double ms) const {
  return AddScaled(ms, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double s) const { return AddScaled(s, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double m) const { return AddScaled(m, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double h) const { return AddScaled(h, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double d) const { return AddScaled(d, TicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) ThrowUnrepresentable();
  CivilDate c = ToCivil(ticks_);
  int index = c.year * 12 + (c.month - 1) + months;  // months since year 0
  int year = index / 12, month = index % 12 + 1;
  if (index < 12 || year > 9999) ThrowUnrepresentable();
  int day = std::min(c.day, DaysInMonth(year, month));
  return DateTime(DateToTicks(year, month, day) + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000) ThrowUnrepresentable();
  return AddMonths(years * 12);
}

TimeSpan DateTime::Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

DateTime DateTime::Subtract(TimeSpan span) const {
  if (span.Ticks() == INT64_MIN) ThrowUnrepresentable();
  return AddTicks(-span.Ticks());
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(Clamp(ticks_ + Device::LocalUtcOffset().Ticks()), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Clamp(ticks_ - Device::LocalUtcOffset().Ticks()), DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
  if (kind_ != DateTimeKind::Local) {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) |
                                (static_cast<uint64_t>(kind_) << KindShift));
  }
  int64_t utc = ticks_ - Device::LocalUtcOffset().Ticks();
  if (utc < 0) utc += TicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | LocalFlag);
}

DateTime DateTime::FromBinary(int64_t data) {
  auto bits = static_cast<uint64_t>(data);
  auto ticks = static_cast<int64_t>(bits & TicksMask);
  if ((bits & LocalFlag) == 0) {
    if (ticks > MaxTicks) throw std::invalid_argument("DateTime: bad binary data (ticks).");
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> KindShift));
  }
  if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
  ticks += Device::LocalUtcOffset().Ticks();
  // A local time of day just before year 1 wraps into its first day, as .NET does.
  if (ticks < 0) ticks += TicksPerDay;
  if (ticks < 0 || ticks > MaxTicks) {
    throw std::invalid_argument("DateTime: bad binary data (local ticks).");
  }
  return DateTime(ticks, DateTimeKind::Local);
}

std::string DateTime::ToString() const { return ToString("G", CultureInfo::CurrentCulture()); }

std::string DateTime::ToString(std::string_view format) const {
  return ToString(format, CultureInfo::CurrentCulture());
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
  Pattern p = ExpandStandard(format.empty() ? "G" : format, culture);
  Moment m{ToCivil(ticks_), Hour(), Minute(), Second(), ticks_ % TimeSpan::TicksPerSecond,
           DayOfWeek(),     kind_};
  std::string out;
  for (const Token& t : Tokenize(p.format, *p.culture)) AppendToken(out, m, t, *p.culture);
  return out;
}

std::optional<DateTime> DateTime::TryParseLenient(std::string_view text,
                                                  const CultureInfo& culture) {
  Cursor in(text);
  Fields f;
  if (!ReadLenient(in, f, culture)) return std::nullopt;
  return Compose(f);
}

std::optional<DateTime> DateTime::TryParseFormat(std::string_view text, std::string_view format,
                                                 const CultureInfo& culture) {
  if (format.empty()) ThrowBadFormat(format);
  Pattern p = ExpandStandard(format, culture);
  std::vector<Token> tokens = Tokenize(p.format, *p.culture);
  Cursor in(text);
  Fields f;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (ReadToken(in, f, tokens[i], *p.culture)) continue;
    if (!IsOptionalPoint(tokens, i) || !ReadToken(in, f, WithoutPoint(tokens[i]), *p.culture)) {
      return std::nullopt;
    }
    ++i;  // "HH:mm:ss.FFF" writes no point when the fraction is zero, so reads none either
  }
  if (!in.AtEnd()) return std::nullopt;
  return Compose(f);
}

DateTime DateTime::Parse(std::string_view text) {
  return Parse(text, CultureInfo::CurrentCulture());
}

DateTime DateTime::Parse(std::string_view text, const CultureInfo& culture) {
  auto result = TryParseLenient(text, culture);
  if (!result) ThrowUnparsable(text);
  return *result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
  return TryParse(text, CultureInfo::CurrentCulture(), result);
}

bool DateTime::TryParse(std::string_view text, const CultureInfo& culture, DateTime& result) {
  auto parsed = TryParseLenient(text, culture);
  result = parsed.value_or(MinValue());
  return parsed.has_value();
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format,
                              const CultureInfo& culture) {
  auto result = TryParseFormat(text, format, culture);
  if (!result) {
    throw FormatException("String " + Quoted(text) +
                          " was not recognized as a valid DateTime in the format " +
                          Quoted(format) + ".");
  }
  return *result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format,
                             const CultureInfo& culture, DateTime& result) {
  std::optional<DateTime> parsed;
  try {
    parsed = TryParseFormat(text, format, culture);
  } catch (const FormatException&) {
    // A malformed format matches no text.
  }
  result = parsed.value_or(MinValue());
  return parsed.has_value();
}
