#pragma once
// TimeSpan: a signed duration counted in ticks of 100 ns. Every value of the 64-bit tick
// count is valid; arithmetic that would leave that range throws std::overflow_error
// instead of wrapping.

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text does not fit the date, time or number form asked for, or when a
// format string itself is malformed. The message names the offending text.
class FormatException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Components may be of any sign and are summed; a total beyond the tick range throws
  // std::out_of_range.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest tick (halves away from zero). NaN throws std::invalid_argument,
  // a value beyond the tick range throws std::overflow_error.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr int64_t Ticks() const { return ticks_; }
  // Whole components, each truncated toward zero and carrying the sign of the span.
  int Days() const;
  int Hours() const;
  int Minutes() const;
  int Seconds() const;
  int Milliseconds() const;
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  // Absolute value; MinValue has none and throws std::overflow_error.
  TimeSpan Duration() const;
  TimeSpan Negate() const;
  TimeSpan Add(TimeSpan other) const;
  TimeSpan Subtract(TimeSpan other) const;

  // "[-][d.]hh:mm:ss[.fffffff]": days only when non-zero, the fraction only when non-zero.
  std::string ToString() const;
  // Custom form, for example "hh\\:mm\\:ss" or "d\\.hh\\:mm". Specifiers: d..dddddddd (whole
  // days, at least that many digits), h/hh, m/mm, s/ss (components, hh pads to two),
  // f..fffffff (fraction digits). ':' stands for itself; '\\x' and 'quoted' text are literal.
  // The sign is never written, as the custom form does not carry one. "c" gives ToString().
  // Any other character throws FormatException.
  std::string Format(std::string_view format) const;

  TimeSpan operator-() const { return Negate(); }
  TimeSpan operator+(TimeSpan other) const { return Add(other); }
  TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
  TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
  TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan FromUnits(double value, double ticksPerUnit);

  int64_t ticks_ = 0;
};
