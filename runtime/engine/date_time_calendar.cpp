/*
 * Converts between ticks and civil dates by counting whole days since 0001-01-01. DateToTicks and
 * ToCivil share the month tables and undo each other, while TimeToTicks supplies the part within a
 * day. Both tick builders check their parts before any arithmetic or table lookup; ToCivil checks
 * nothing and relies on its caller for a valid tick count.
 */
#include "runtime/engine/date_time_calendar.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace date_time_internal {

namespace {

// Entry m - 1 holds the days before month m, and entry 12 closes the table with the year's length.
constexpr std::array<int, 13> DaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                213, 244, 274, 305, 335, 366};

[[noreturn]] void ThrowOutOfRange(const char* part, long long value, int low, int high) {
  throw std::out_of_range(std::string("DateTime: ") + part + " " + std::to_string(value) +
                          " is outside " + std::to_string(low) + ".." + std::to_string(high) + ".");
}

}  // namespace

const std::array<int, 13>& DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
}

[[noreturn]] void ThrowUnrepresentable() {
  throw std::out_of_range(
      "DateTime: the added or subtracted value results in a date outside 0001..9999.");
}

void CheckPart(const char* part, long long value, int low, int high) {
  if (value < low || value > high) ThrowOutOfRange(part, value, low, high);
}

// Unlike CheckPart this does not throw, so Compose can report bad input as an empty result.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

int64_t DateToTicks(int year, int month, int day) {
  CheckPart("year", year, 1, 9999);
  CheckPart("month", month, 1, 12);
  // The day's limit depends on the year and month, so those two are checked first.
  CheckPart("day", day, 1, DateTime::DaysInMonth(year, month));
  int64_t y = year - 1;
  // The y / 4 - y / 100 + y / 400 part counts leap days in the y full years before this one. For
  // 1970-01-01, y is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162 days.
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[static_cast<size_t>(month - 1)] + day - 1;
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

// Splits a day count into 400-, 100-, 4- and 1-year cycles. The last year of a 100- or
// 4-year cycle is one day longer, hence the clamps to 3.
CivilDate ToCivil(int64_t ticks) {
  auto n = static_cast<int>(ticks / TicksPerDay);
  int y400 = n / 146097;
  n -= y400 * 146097;
  // On the last day of year 400, n is 146096 and the division gives 4; the clamp keeps 3 and
  // leaves 36524 days, which end as day 366 of year 400.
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

}  // namespace date_time_internal
