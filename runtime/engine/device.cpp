#include "platform/engine/device.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in DateTime ticks
constexpr int64_t MaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

// For a valid tick count a (0..MaxTicks), a + b clamped to that range; neither test can
// overflow given that bound on a.
int64_t ClampedSum(int64_t a, int64_t b) {
  if (b > 0 && a > DateTime::MaxTicks - b) return DateTime::MaxTicks;
  if (b < 0 && a + b < 0) return 0;
  return a + b;
}

// Pinned mode moves by round(realSeconds * 10^7) minus the ticks already applied, so the
// roundings of many small frames telescope instead of drifting: 60 frames of 1/60 s move
// the clock by exactly one second.
struct Clock {
  bool pinned = false;
  int64_t pinnedTicks = 0;   // pinned mode: the local time now
  double realSeconds = 0;    // pinned mode: real time reported by Tick since SetClock
  int64_t appliedTicks = 0;  // pinned mode: round(realSeconds * 10^7), capped at RealTickCap
  int64_t skewTicks = 0;     // system mode: the sum of AdvanceClock, saturated
};

// Beyond any clock's range, and small enough that differences of two capped values fit.
constexpr double RealTickCap = 4e18;

Clock deviceClock;

int64_t SystemUtcTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  auto sinceEpoch =
      std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return ClampedSum(UnixEpochTicks, sinceEpoch.count());
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
  if (b < 0 && a < INT64_MIN - b) return INT64_MIN;
  return a + b;
}

}  // namespace

TimeSpan Device::LocalUtcOffset() {
  int64_t ticks = utcOffset.Ticks();
  if (ticks > MaxOffsetTicks) return TimeSpan(MaxOffsetTicks);
  if (ticks < -MaxOffsetTicks) return TimeSpan(-MaxOffsetTicks);
  return utcOffset;
}

const CultureInfo& Device::Culture() { return CultureInfo::CurrentCulture(); }

void Device::SetCulture(std::string_view name) { CultureInfo::SetCurrentCulture(name); }

DateTime Device::LocalNow() {
  if (deviceClock.pinned) return DateTime(deviceClock.pinnedTicks, DateTimeKind::Local);
  int64_t local = ClampedSum(SystemUtcTicks(), LocalUtcOffset().Ticks());
  return DateTime(ClampedSum(local, deviceClock.skewTicks), DateTimeKind::Local);
}

void Device::SetClock(DateTime localNow) {
  if (localNow.Kind() == DateTimeKind::Utc) localNow = localNow.ToLocalTime();
  deviceClock.pinned = true;
  deviceClock = Clock{true, localNow.Ticks(), 0, 0, 0};
}

void Device::AdvanceClock(TimeSpan by) {
  if (deviceClock.pinned) {
    deviceClock.pinnedTicks = ClampedSum(deviceClock.pinnedTicks, by.Ticks());
  } else {
    deviceClock.skewTicks = SaturatingAdd(deviceClock.skewTicks, by.Ticks());
  }
}

void Device::Tick(double realSeconds) {
  if (!deviceClock.pinned || !std::isfinite(realSeconds) || realSeconds <= 0) return;
  deviceClock.realSeconds += realSeconds;
  double scaled =
      std::min(std::round(deviceClock.realSeconds * TimeSpan::TicksPerSecond), RealTickCap);
  auto target = static_cast<int64_t>(scaled);
  int64_t delta = target - deviceClock.appliedTicks;
  deviceClock.appliedTicks = target;
  deviceClock.pinnedTicks = ClampedSum(deviceClock.pinnedTicks, delta);
}

void Device::UseSystemClock() { deviceClock = Clock{}; }

bool Device::IsClockPinned() { return deviceClock.pinned; }

void Device::Reset() {
  systemMemorySize = DefaultSystemMemorySize;
  internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  utcOffset = TimeSpan::Zero();
  SetCulture("en-US");
  UseSystemClock();
}
