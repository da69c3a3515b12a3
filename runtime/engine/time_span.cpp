/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. Construction, the
 * From functions and the arithmetic check the range before they store a result, so a duration that
 * does not fit throws instead of wrapping. The component getters divide the signed count directly.
 * ToString and Format instead take the magnitude apart with Split and append padded digits, so the
 * sign is a separate matter for them.
 */
#include "platform/engine/time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// 2^63, the first double beyond the tick range; every double below it converts exactly.
constexpr double TickLimit = 9223372036854775808.0;

// Magnitude of a tick count; unsigned so that the most negative count has one.
uint64_t Magnitude(int64_t ticks) {
  // INT64_MIN converts to 2^63, and 0 minus that wraps to 2^63 again, whereas negating the signed
  // value would overflow.
  return ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
}

void AppendPadded(std::string& out, uint64_t value, int minDigits) {
  // The largest uint64_t has 20 digits and the callers ask for at most 8, so the text and its
  // terminator fit. The width only pads: 123 with minDigits 1 is still written as 123.
  char digits[24];
  int length = std::snprintf(digits, sizeof digits, "%0*llu", minDigits,
                             static_cast<unsigned long long>(value));
  out.append(digits, static_cast<size_t>(length));
}

// The custom form counts characters: "hh" is one specifier of length 2.
int RepeatCount(std::string_view format, size_t at) {
  size_t end = at;
  while (end < format.size() && format[end] == format[at]) ++end;
  return static_cast<int>(end - at);
}

[[noreturn]] void ThrowBadFormat(std::string_view format) {
  throw FormatException("Input string '" + std::string(format) +
                        "' is not a valid TimeSpan format.");
}

// Appends the quoted literal that starts at format[at] and returns the index after it.
size_t AppendQuoted(std::string& out, std::string_view format, size_t at) {
  // Only the same quote character closes the literal, so a double quote may stand inside single
  // quotes. A backslash in between is copied as it is.
  size_t close = format.find(format[at], at + 1);
  if (close == std::string_view::npos) ThrowBadFormat(format);
  out.append(format.substr(at + 1, close - at - 1));
  return close + 1;
}

// The parts of a magnitude; whoever prints them must add the sign.
struct Parts {
  uint64_t days, hours, minutes, seconds, fraction;  // fraction in ticks
};

Parts Split(int64_t ticks) {
  uint64_t m = Magnitude(ticks);
  constexpr uint64_t day = TimeSpan::TicksPerDay, hour = TimeSpan::TicksPerHour;
  constexpr uint64_t minute = TimeSpan::TicksPerMinute, second = TimeSpan::TicksPerSecond;
  // Each remainder can be taken from m itself because every unit is a whole multiple of the next
  // smaller one. 90061 seconds give 1 day, 1 hour, 1 minute and 1 second.
  return {m / day, m % day / hour, m % hour / minute, m % minute / second, m % second};
}

// Appends one specifier of the custom form and returns its length.
int AppendSpecifier(std::string& out, const Parts& p, std::string_view format, size_t at) {
  int count = RepeatCount(format, at);
  switch (format[at]) {
    case 'd':
      if (count > 8) ThrowBadFormat(format);
      AppendPadded(out, p.days, count);
      return count;
    case 'h':
    case 'm':
    case 's': {
      // A longer run such as "hhh" is an error; it is not read as "hh" followed by "h".
      if (count > 2) ThrowBadFormat(format);
      uint64_t value = format[at] == 'h' ? p.hours : format[at] == 'm' ? p.minutes : p.seconds;
      AppendPadded(out, value, count);
      return count;
    }
    case 'f': {
      if (count > 7) ThrowBadFormat(format);
      uint64_t scaled = p.fraction;
      // Drops the digits that were not asked for, without rounding: a fraction of 1234567 under
      // "fff" is divided four times and prints 123.
      for (int i = count; i < 7; ++i) scaled /= 10;
      AppendPadded(out, scaled, count);
      return count;
    }
    // Separators other than a colon must be quoted or escaped, so "hh.mm" ends here at the dot.
    default: ThrowBadFormat(format);
  }
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// Components may be negative or larger than their unit, since only the sum counts: 25 hours and
// -30 minutes make 24.5 hours.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // No int inputs overflow this sum: |total| < 2^31 * 90000 * 1000 < 2^63.
  int64_t totalMs =
      ((int64_t{days} * 24 * 3600) + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) *
          1000 +
      milliseconds;
  // The division rounds down, so a total within plus or minus maxMs can be multiplied back into
  // ticks without overflow.
  constexpr int64_t maxMs = INT64_MAX / TicksPerMillisecond;
  if (totalMs > maxMs || totalMs < -maxMs) {
    throw std::out_of_range("TimeSpan components exceed the range of a TimeSpan.");
  }
  ticks_ = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromUnits(double value, double ticksPerUnit) {
  if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept a NaN value.");
  // Rounds to the nearest tick, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  double ticks = std::round(value * ticksPerUnit);
  // The lower bound is included because -2^63 is a valid int64_t while 2^63 is not. Infinite input
  // fails here too, before a cast that would be undefined for it.
  if (!(ticks < TickLimit && ticks >= -TickLimit)) {
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  }
  return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }

// Division and remainder truncate toward zero, so all components carry the sign of the duration:
// minus 90 minutes has Hours -1 and Minutes -30.
int TimeSpan::Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
int TimeSpan::Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

// The Total functions express the whole duration in one unit, so minus 90 minutes is -1.5 total
// hours.
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
double TimeSpan::TotalMilliseconds() const {
  return static_cast<double>(ticks_) / TicksPerMillisecond;
}

// The minimum value has no positive counterpart, so Negate throws for it here as well.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) {
    throw std::overflow_error("Negating the minimum value of a TimeSpan is invalid.");
  }
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
  int64_t b = other.ticks_;
  // The limit is moved by b instead of adding first, because signed overflow is undefined. The
  // sign of b picks the side on which the limit itself cannot overflow.
  if (b > 0 ? ticks_ > INT64_MAX - b : ticks_ < INT64_MIN - b) {
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  }
  return TimeSpan(ticks_ + b);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  int64_t b = other.ticks_;
  // Not written as adding the negation, since INT64_MIN cannot be negated. With that as b the
  // first limit is -1: subtracting it from -1 gives INT64_MAX, and from 0 it throws.
  if (b < 0 ? ticks_ > INT64_MAX + b : ticks_ < INT64_MIN + b) {
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  }
  return TimeSpan(ticks_ - b);
}

std::string TimeSpan::ToString() const {
  Parts p = Split(ticks_);
  std::string out = ticks_ < 0 ? "-" : "";
  if (p.days != 0) {
    AppendPadded(out, p.days, 1);
    out += '.';
  }
  AppendPadded(out, p.hours, 2);
  out += ':';
  AppendPadded(out, p.minutes, 2);
  out += ':';
  AppendPadded(out, p.seconds, 2);
  // Days and fraction appear only when nonzero, and the fraction then has all seven digits, as in
  // -1.02:03:04.5000000.
  if (p.fraction != 0) {
    out += '.';
    AppendPadded(out, p.fraction, 7);
  }
  return out;
}

std::string TimeSpan::Format(std::string_view format) const {
  if (format.empty() || format == "c") return ToString();
  // Custom forms show the magnitude alone: minus 90 minutes under "h:mm" prints 1:30.
  Parts p = Split(ticks_);
  std::string out;
  size_t i = 0;
  // Every branch consumes at least one character or throws, so the loop ends.
  while (i < format.size()) {
    char c = format[i];
    if (c == ':') {
      out += c;
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= format.size()) ThrowBadFormat(format);
      out += format[i + 1];
      i += 2;
    } else if (c == '\'' || c == '"') {
      i = AppendQuoted(out, format, i);
    } else {
      i += static_cast<size_t>(AppendSpecifier(out, p, format, i));
    }
  }
  return out;
}
