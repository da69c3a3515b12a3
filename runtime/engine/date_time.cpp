/*
 * Implements a date and time as one tick count from the start of year 1, plus a kind that tells
 * UTC, local and unspecified times apart. Calendar fields are computed from the ticks on demand,
 * and arithmetic builds a new value through the range-checked tick constructor, keeping the kind.
 * Local and UTC conversions and the binary form of local times use the device's offset. Formatting
 * splits a pattern into tokens and appends them as text, while exact parsing reads such tokens
 * into fields that Compose turns into a value.
 */
#include "platform/engine/date_time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>
#include "platform/engine/device.h"
#include "runtime/engine/date_time_calendar.h"
#include "runtime/engine/date_time_format.h"
#include "runtime/engine/date_time_parse.h"

using namespace date_time_internal;

// ---- DateTime -------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  // Zero and MaxTicks are both valid. Other members rely on ticks_ not being negative, for
  // instance in their % arithmetic.
  if (ticks < 0 || ticks > MaxTicks) {
    throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " are outside 0.." +
                            std::to_string(MaxTicks) + ".");
  }
  // Rejects a number outside 0 to 2 that was cast to the enum.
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
  // By this rule 2000 is a leap year and 1900 is not.
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  CheckPart("month", month, 1, 12);
  const auto& table = DaysToMonth(year);
  // The table holds running day totals, so neighbours differ by a month's length: March in a
  // common year is 90 - 59 = 31.
  return table[static_cast<size_t>(month)] - table[static_cast<size_t>(month) - 1];
}

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
  // Relabels the value without moving its ticks, unlike ToLocalTime and ToUniversalTime.
  return DateTime(value.ticks_, kind);
}

int DateTime::Year() const { return ToCivil(ticks_).year; }
int DateTime::Month() const { return ToCivil(ticks_).month; }
int DateTime::Day() const { return ToCivil(ticks_).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks_).dayOfYear; }
// The division gives hours since the start of year 1, and the remainder by 24 is the hour of the
// day. Minute, Second and Millisecond work alike.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

// Day 0 (0001-01-01) was a Monday.
DayOfWeek DateTime::DayOfWeek() const {
  // Sunday is 0, so adding 1 gives Monday's 1 for day 0, and day 6 gives 7 % 7 = 0.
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
  // Written as a negated <= so that NaN is refused too. The bound also keeps the int64 conversions
  // below from overflowing.
  if (!(std::fabs(value) * ticksPerUnit <= static_cast<double>(MaxTicks))) ThrowUnrepresentable();
  // trunc keeps both parts on the same side of zero: -1.5 splits into -1 and -0.5.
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
  // 120000 months exceed the whole range of years, so no valid shift is refused, and the int sum
  // below cannot overflow.
  if (months < -120000 || months > 120000) ThrowUnrepresentable();
  CivilDate c = ToCivil(ticks_);
  int index = c.year * 12 + (c.month - 1) + months;  // months since year 0
  int year = index / 12, month = index % 12 + 1;
  // An index below 12 lies before year 1; this also catches negative ones, for which / and %
  // truncate toward zero.
  if (index < 12 || year > 9999) ThrowUnrepresentable();
  // Clips to the month's end: 31 January 2024 plus one month has index 24289, so year 2024, month
  // 2 and day 29.
  int day = std::min(c.day, DaysInMonth(year, month));
  return DateTime(DateToTicks(year, month, day) + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // Checked before the multiplication by 12, which could otherwise overflow.
  if (years < -10000 || years > 10000) ThrowUnrepresentable();
  return AddMonths(years * 12);
}

TimeSpan DateTime::Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

DateTime DateTime::Subtract(TimeSpan span) const {
  // The lowest int64 has no positive counterpart, so negating it would be undefined.
  if (span.Ticks() == INT64_MIN) ThrowUnrepresentable();
  return AddTicks(-span.Ticks());
}

DateTime DateTime::ToLocalTime() const {
  // An unspecified kind is taken as UTC here, but as local time in ToUniversalTime.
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
  // Local times are stored as UTC, so a device with another offset reads back the same instant.
  int64_t utc = ticks_ - Device::LocalUtcOffset().Ticks();
  // A time near the start of year 1 can go negative; adding TicksCeiling moves it to the top of
  // the range, where FromBinary recognizes it.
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
  // The last day below TicksCeiling stands for a negative UTC count written by ToBinary.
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
  // The steps below take the culture from the expanded pattern, not from the parameter.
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
  // Unlike in ToString, an empty format is an error here and does not stand for G.
  if (format.empty()) ThrowBadFormat(format);
  Pattern p = ExpandStandard(format, culture);
  std::vector<Token> tokens = Tokenize(p.format, *p.culture);
  Cursor in(text);
  Fields f;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (ReadToken(in, f, tokens[i], *p.culture)) continue;
    // A token whose point is optional gets a second try without it; if that succeeds, the fraction
    // token after it is skipped.
    if (!IsOptionalPoint(tokens, i) || !ReadToken(in, f, WithoutPoint(tokens[i]), *p.culture)) {
      return std::nullopt;
    }
    ++i;  // "HH:mm:ss.FFF" writes no point when the fraction is zero, so reads none either
  }
  // Leftover text is a mismatch, even when the tokens themselves were read.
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
  // A failed parse overwrites result with MinValue.
  result = parsed.value_or(MinValue());
  return parsed.has_value();
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format,
                              const CultureInfo& culture) {
  // A malformed format throws from here, whereas TryParseExact turns that into false.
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
