#pragma once
// RewardStamp: the reward timers' time stamps, kept as text in the device culture's short
// date and long time ("12/22/2026 10:00:00 AM" in en-US, "22/12/2026 10:00:00" in en-GB).
//
// Reading does not trust the current culture alone: the text may have been written before
// the device's culture changed. It is read in the exact form of every culture the device
// offers; when those readings disagree (en-GB and the invariant culture swap day and month)
// the one nearest to now wins, since a stamp is the time of a recent claim. A text that no
// culture reads gives no moment: the caller then treats the reward as due.

#include <optional>
#include <string>
#include <string_view>
#include "platform/engine/date_time.h"

class RewardStamp {
 public:
  static std::string Write(DateTime moment);
  // The moment (kind Local), or none for a text no culture reads.
  static std::optional<DateTime> Read(std::string_view text, DateTime now);
};
