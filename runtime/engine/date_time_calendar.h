#pragma once
// The proleptic Gregorian calendar behind DateTime: ticks to and from civil dates, the
// range checks that guard every DateTime, and the layout of DateTime's binary form.
// Internal to the runtime; the platform header is DateTime's only public face.

#include <array>
#include <cstdint>
#include "platform/engine/date_time.h"

namespace date_time_internal {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr uint64_t KindShift = 62;
constexpr uint64_t TicksMask = (uint64_t{1} << KindShift) - 1;
constexpr uint64_t LocalFlag = uint64_t{1} << 63;
// Local binary values that fall before year 1 in UTC wrap to the top of the 62-bit range.
constexpr int64_t TicksCeiling = int64_t{1} << KindShift;

struct CivilDate {
  int year, month, day, dayOfYear;
};

const std::array<int, 13>& DaysToMonth(int year);
[[noreturn]] void ThrowUnrepresentable();
// Throws std::out_of_range naming `part` unless low <= value <= high.
void CheckPart(const char* part, long long value, int low, int high);
bool InRange(int value, int low, int high);
// Both check their parts first and throw std::out_of_range for any outside its range.
int64_t DateToTicks(int year, int month, int day);
int64_t TimeToTicks(int hour, int minute, int second, int millisecond);
// ticks: 0..DateTime::MaxTicks.
CivilDate ToCivil(int64_t ticks);
// Into 0..DateTime::MaxTicks.
int64_t Clamp(int64_t ticks);

}  // namespace date_time_internal
