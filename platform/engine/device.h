#pragma once
// The simulated device: settings that game code reads and the runtime or a scenario
// changes at run time. Main thread only.
//
// The local clock has two modes:
//  - system (the default): the machine's UTC clock plus utcOffset, plus whatever
//    AdvanceClock added; Tick does nothing;
//  - pinned (after SetClock): a simulated clock that moves only by Tick (real seconds the
//    runtime reports, paused frames included) and AdvanceClock, so a headless run reads the
//    same times on every machine. utcOffset then changes only the UTC view of it.
// Either way the clock saturates at DateTime's MinValue and MaxValue instead of throwing,
// so reading Now() is always safe.

#include <string_view>
#include "platform/engine/culture_info.h"
#include "platform/engine/date_time.h"
#include "platform/engine/time_span.h"

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Device {
 public:
  static constexpr int DefaultSystemMemorySize = 4096;

  static inline int systemMemorySize = DefaultSystemMemorySize;  // MB
  static inline NetworkReachability internetReachability =
      NetworkReachability::ReachableViaLocalAreaNetwork;
  // Local time minus UTC, fixed (no daylight saving). Read through LocalUtcOffset().
  static inline TimeSpan utcOffset;

  // The offset conversions use: utcOffset clamped to the real world's -14 h..+14 h, which
  // keeps every converted or binary-encoded moment inside its range.
  static TimeSpan LocalUtcOffset();

  static const CultureInfo& Culture();
  // Throws std::invalid_argument for an unknown name, leaving the culture unchanged.
  static void SetCulture(std::string_view name);

  // The local clock, kind Local.
  static DateTime LocalNow();
  // Pins the clock to this local moment (a Utc value is converted to local first).
  static void SetClock(DateTime localNow);
  // Moves the clock, forward or back ("clock +25h"), in either mode.
  static void AdvanceClock(TimeSpan by);
  // Real seconds since the last call; negative or non-finite amounts are ignored.
  static void Tick(double realSeconds);
  static void UseSystemClock();
  static bool IsClockPinned();

  // Defaults: 4096 MB, local network, en-US, zero offset, system clock.
  static void Reset();
};
