#pragma once
// DateTime: a moment counted in ticks of 100 ns since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, with a kind that says whether it is UTC, the device's local time or
// unspecified. Invariant: 0 <= Ticks() <= MaxValue().Ticks(); every operation that would
// leave that range throws std::out_of_range instead.
//
// "Local" means the simulated device's local time (see Device): its clock, and its fixed
// UTC offset Device::utcOffset (no daylight saving).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "platform/engine/culture_info.h"
#include "platform/engine/time_span.h"

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Ticks outside 0..MaxTicks, an invalid kind, or a date or time part out of its range
  // (month 1..12, day 1..days in that month, hour 0..23, minute and second 0..59,
  // millisecond 0..999, year 1..9999) throw std::out_of_range naming the part.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // The device's local clock (kind Local), the same moment in UTC, and the local midnight.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  enum DayOfWeek DayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;

  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const;
  // Fractions are kept to the nearest tick.
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // Calendar steps; a day past the end of the target month becomes its last day
  // (January 31 plus one month is February 28 or 29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;
  // Never overflows: both operands lie within the tick range.
  TimeSpan Subtract(DateTime other) const;
  DateTime Subtract(TimeSpan span) const;

  // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime, as .NET
  // does. A result beyond the range is clamped to MinValue or MaxValue.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // The 64-bit binary form: bits 62-63 hold the kind (00 Unspecified, 01 Utc, 10 Local),
  // bits 0-61 the ticks. A Local value stores the ticks of its UTC moment under the
  // device's current UTC offset (wrapping below zero into the top of the 62-bit range),
  // so that FromBinary on a device with another offset yields the same instant in its
  // own local time. FromBinary throws std::invalid_argument for ticks out of range.
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t data);

  // Current culture's short date, a space and its long time ("12/25/2026 3:05:09 PM").
  std::string ToString() const;
  // Standard forms (one letter): d short date, D long date, t short time, T long time,
  // f/F long date with short/long time, g/G short date with short/long time,
  // s sortable, o/O round trip, u universal sortable. Anything longer is a custom form:
  // yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s, f..fffffff,
  // F..FFFFFFF, tt t, K, z zz zzz, g; ':' and '/' are the culture's separators; 'quoted'
  // or "quoted" text, \x and %x escape. A malformed format throws FormatException.
  std::string ToString(std::string_view format) const;
  std::string ToString(std::string_view format, const CultureInfo& culture) const;

  // Reads what ToString() writes in the culture, and also date-only text, short times,
  // 24-hour times, fractions of a second, 1-2 digit months, days, hours and minutes,
  // '-' or '.' instead of '/', year-first (ISO) dates with 'T' before the time, and a
  // trailing "Z" or "+hh:mm" (which converts to local time, kind Local). Two-digit years
  // mean 1950..2049. Day and month order follows the culture's short date. Anything else
  // (including a time without a date) throws FormatException naming the text.
  static DateTime Parse(std::string_view text);
  static DateTime Parse(std::string_view text, const CultureInfo& culture);
  // As Parse; on failure sets result to MinValue and returns false. Never throws.
  static bool TryParse(std::string_view text, DateTime& result);
  static bool TryParse(std::string_view text, const CultureInfo& culture, DateTime& result);
  // The text must match the format exactly (same specifiers as ToString(format); two-letter
  // numeric specifiers need two digits, one-letter ones take one or two). Missing date
  // parts default to today when no date part is in the format, otherwise to the current
  // year, month 1 and day 1; missing time parts to 0.
  static DateTime ParseExact(std::string_view text, std::string_view format,
                             const CultureInfo& culture = CultureInfo::CurrentCulture());
  static bool TryParseExact(std::string_view text, std::string_view format,
                            const CultureInfo& culture, DateTime& result);

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Subtract(span); }
  TimeSpan operator-(DateTime other) const { return Subtract(other); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }
  // Moments compare by ticks alone; the kind is not looked at, as in .NET.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  DateTime AddScaled(double value, double ticksPerUnit) const;
  static std::optional<DateTime> TryParseLenient(std::string_view text, const CultureInfo& culture);
  static std::optional<DateTime> TryParseFormat(std::string_view text, std::string_view format,
                                                const CultureInfo& culture);

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
