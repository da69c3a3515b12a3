/*
 * Reads date text into Fields in one of two ways, then lets Compose check the fields and build the
 * moment. ReadToken handles one format token per call for exact parsing, while ReadLenient takes
 * the whole text and guesses the order of the date from its digits and the culture. A reader that
 * returns false may already have moved the cursor or filled some fields, so both are to be dropped
 * or restored before another attempt. The readers check shape more than range, so fields are not
 * known to be valid until Compose accepts them.
 */
#include "runtime/engine/date_time_parse.h"

#include <algorithm>
#include "platform/engine/device.h"

namespace date_time_internal {

[[noreturn]] void ThrowUnparsable(std::string_view text) {
  throw FormatException("String " + Quoted(text) + " was not recognized as a valid DateTime.");
}

// ---- Reading text ---------------------------------------------------------------------

namespace {

// Two-digit years mean 1950..2049.
int FourDigitYear(int year) { return year < 50 ? 2000 + year : year < 100 ? 1900 + year : year; }

bool Set(std::optional<int>& field, int value) {
  // A part given twice must agree with itself: a format with two day specifiers accepts "05 05"
  // but not "05 06".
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
  // Without a sign there are no hours, so the next test refuses the text.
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
  // The sign covers hours and minutes together: "-03:30" is -210 minutes.
  f.offsetTicks = sign * ((int64_t{*hours} * 60 + minutes) * TimeSpan::TicksPerMinute);
  return true;
}

bool ReadDesignator(Cursor& in, Fields& f, const CultureInfo& c, bool firstLetterOnly) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  // The invariant designators serve as a fallback in every culture. An empty culture designator
  // cannot match, because MatchIgnoringCase refuses an empty word.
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
  // With a designator the hour is on a 12-hour clock: 12 AM becomes 0, 12 PM stays 12, 3 PM
  // becomes 15, and 13 PM is refused.
  if (hour > 12) return std::nullopt;
  if (d == Designator::Am) return hour == 12 ? 0 : hour;
  return hour == 12 ? 12 : hour + 12;
}

}  // namespace

// Checks the fields and builds the moment; a zone converts it to the device's local time.
std::optional<DateTime> Compose(const Fields& f) {
  bool anyDate = f.year || f.month || f.day;
  // Missing parts depend on what was given. A time alone falls on today, a month and day fall in
  // the current year, and a year alone means January 1.
  DateTime today = f.year ? DateTime() : Device::LocalNow();  // read only when needed
  int year = f.year.value_or(today.Year());
  int month = f.month.value_or(anyDate ? 1 : today.Month());
  int day = f.day.value_or(anyDate ? 1 : today.Day());
  auto hour = ApplyDesignator(f.hour.value_or(0), f.designator);
  int minute = f.minute.value_or(0), second = f.second.value_or(0);
  // The order matters: year and month are known to be valid before DaysInMonth uses them, and the
  // hour is known to be present before it is read.
  if (!InRange(year, 1, 9999) || !InRange(month, 1, 12) ||
      !InRange(day, 1, DateTime::DaysInMonth(year, month)) || !hour || !InRange(*hour, 0, 23) ||
      !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
    return std::nullopt;
  }
  DateTime moment = DateTime(year, month, day, *hour, minute, second) + TimeSpan(f.fraction);
  // A weekday never selects a date; it only has to agree with the date as written, before any zone
  // conversion.
  if (f.dayOfWeek && *f.dayOfWeek != static_cast<int>(moment.DayOfWeek())) return std::nullopt;
  if (!f.offsetTicks) return moment;
  // Subtracting the text's offset gives UTC, and adding the device's gives local time: 12:00+02:00
  // on a device at -05:00 is 10:00 UTC and 05:00 local. The shift can leave the supported years
  // near either end, hence the test below.
  int64_t local = moment.Ticks() - *f.offsetTicks + Device::LocalUtcOffset().Ticks();
  if (local < 0 || local > DateTime::MaxTicks) return std::nullopt;
  return DateTime(local, DateTimeKind::Local);
}

// ---- Exact parsing --------------------------------------------------------------------

namespace {

std::optional<int> ReadNumber(Cursor& in, int count) {
  // A single letter takes one or two digits, so "d" reads both "5" and "15"; a longer run demands
  // exactly that many.
  return count == 1 ? in.Digits(1, 2) : in.Digits(count, count);
}

bool ReadFraction(Cursor& in, Fields& f, int minDigits, int maxDigits) {
  int read = 0;
  auto digits = in.Digits(minDigits, maxDigits, &read);
  if (!digits) return false;
  int64_t ticks = *digits;
  // Scales by the digits actually read: "25" means 0.25 s and becomes 2500000 ticks. With no
  // digits, allowed when minDigits is 0, the fraction is zero.
  for (int i = read; i < 7; ++i) ticks *= 10;
  f.fraction = ticks;
  return true;
}

bool ReadCalendarName(Cursor& in, Fields& f, const Token& t, const CultureInfo& c) {
  int index = t.letter == 'M' ? in.MatchName(t.count == 3 ? c.abbreviatedMonthNames : c.monthNames)
                              : in.MatchName(t.count == 3 ? c.abbreviatedDayNames : c.dayNames);
  if (index < 0) return false;
  // Month names are indexed from 0 but months count from 1; weekday indexes are kept as they are.
  return t.letter == 'M' ? Set(f.month, index + 1) : Set(f.dayOfWeek, index);
}

}  // namespace

bool ReadToken(Cursor& in, Fields& f, const Token& t, const CultureInfo& c) {
  if (t.letter == 0) return in.Match(t.literal);
  if ((t.letter == 'M' || t.letter == 'd') && t.count >= 3) return ReadCalendarName(in, f, t, c);
  int two = std::min(t.count, 2);
  std::optional<int> n;
  switch (t.letter) {
    case 'y':
      n = ReadNumber(in, t.count);
      // The two-digit year is expanded before it is stored, so "24" and "2024" in one text agree.
      return n && Set(f.year, t.count <= 2 ? FourDigitYear(*n) : *n);
    case 'M': return (n = ReadNumber(in, t.count)) && Set(f.month, *n);
    case 'd': return (n = ReadNumber(in, t.count)) && Set(f.day, *n);
    case 'h':
    case 'H': return (n = ReadNumber(in, two)) && Set(f.hour, *n);
    case 'm': return (n = ReadNumber(in, two)) && Set(f.minute, *n);
    case 's': return (n = ReadNumber(in, two)) && Set(f.second, *n);
    case 'f':
    // The f specifier needs exactly its count of digits, while F takes up to that many, or none.
    case 'F': return ReadFraction(in, f, t.letter == 'f' ? t.count : 0, t.count);
    case 't': return ReadDesignator(in, f, c, t.count == 1);
    case 'K':
      // K may be absent: if no zone starts here, it succeeds without consuming anything. Once a
      // zone does start, it must be complete, and a numeric offset needs its minutes.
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
  // The literal must not be empty, which a true result from IsOptionalPoint guarantees.
  t.literal.pop_back();
  return t;
}

// ---- Lenient parsing ------------------------------------------------------------------

namespace {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The order in which the culture's short date names year, month and day.
DateOrder OrderOf(const CultureInfo& culture) {
  // A letter missing from the pattern gives npos, the largest size_t, and so sorts last.
  size_t y = culture.shortDatePattern.find('y');
  size_t m = culture.shortDatePattern.find('M');
  size_t d = culture.shortDatePattern.find('d');
  if (y < m && y < d) return DateOrder::YearMonthDay;
  return d < m ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

// A whole digit run of 1..maxDigits digits.
std::optional<int> ReadRun(Cursor& in, int maxDigits, int* read = nullptr) {
  auto n = in.Digits(1, maxDigits, read);
  // Refusing a longer run keeps "123" from being read as 12 with a stray 3 left over.
  if (!n || in.NextIsDigit()) return std::nullopt;
  return n;
}

std::optional<int> YearFrom(int value, int digits) {
  // The number of digits written decides, not the value: "24" means 2024, but "0024" means year
  // 24.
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
  // The first separator must be repeated, so "3/4-2024" is refused.
  if (!second || !in.Skip(separator)) return false;
  int lastDigits = 0;
  auto third = ReadRun(in, 4, &lastDigits);
  if (!third) return false;
  // More than two leading digits can only be a year, whatever the culture prefers. Otherwise the
  // culture decides: "3/4/24" is March 4 with the month first and April 3 with the day first.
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
    // An eighth fraction digit is refused, not dropped.
    if (in.Skip('.') && !(ReadFraction(in, f, 1, 7) && !in.NextIsDigit())) return false;
  }
  Cursor beforeSpaces = in;
  in.SkipSpaces();
  // Spaces count as read only if a designator follows them; otherwise the saved cursor puts them
  // back. The same is done for the zone below, which comes after the designator, as in "3:00 PM
  // +02:00".
  if (!ReadDesignator(in, f, culture, false)) in = beforeSpaces;
  Cursor beforeZone = in;
  in.SkipSpaces();
  char next = in.Peek();
  if (next == 'Z' || next == 'z' || next == '+' || next == '-') return ReadZone(in, f, true, false);
  in = beforeZone;
  return true;
}

}  // namespace

bool ReadLenient(Cursor& in, Fields& f, const CultureInfo& culture) {
  in.SkipSpaces();
  if (!ReadDate(in, f, culture)) return false;
  bool isoTime = in.Skip('T');
  size_t afterDate = in.Position();
  in.SkipSpaces();
  // A date alone is complete, but a 'T' promises a time, so text ending there is refused.
  if (in.AtEnd()) return !isoTime;
  if (!isoTime && in.Position() == afterDate) return false;  // the time needs a separator
  if (!ReadTime(in, f, culture)) return false;
  in.SkipSpaces();
  return in.AtEnd();
}

}  // namespace date_time_internal
