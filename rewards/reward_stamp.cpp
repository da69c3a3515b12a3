/*
 * Turns a moment into culture-formatted text and back, gathering the possible readings of the text
 * and keeping the one nearest to now.
 */
#include "rewards/reward_stamp.h"

#include <vector>
#include "platform/engine/culture_info.h"

std::string RewardStamp::Write(DateTime moment) { return moment.ToString(); }

namespace {
int64_t Distance(DateTime a, DateTime b) {
  int64_t d = a.Ticks() - b.Ticks();  // both lie in 0..MaxTicks: no overflow
  return d < 0 ? -d : d;
}
}  // namespace

std::optional<DateTime> RewardStamp::Read(std::string_view text, DateTime now) {
  std::optional<DateTime> best;
  auto consider = [&](DateTime candidate) {
    candidate = DateTime::SpecifyKind(candidate, DateTimeKind::Local);
    // Nearest to now; of two equally near, the earlier one.
    if (!best || Distance(candidate, now) < Distance(*best, now) ||
        (Distance(candidate, now) == Distance(*best, now) && candidate < *best))
      best = candidate;
  };
  // With now at 6 March 2026, a date of 03/05/2026 reads as 5 March or 3 May; 5 March is one day
  // away and wins.
  for (const std::string& name : CultureInfo::Names()) {
    const CultureInfo& culture = CultureInfo::Get(name);
    DateTime parsed;
    if (DateTime::TryParseExact(text, culture.shortDatePattern + " " + culture.longTimePattern, culture, parsed))
      consider(parsed);
  }
  // The general parse runs only when no exact pattern matched, so it never competes with an exact
  // reading.
  if (!best) {
    DateTime parsed;
    if (DateTime::TryParse(text, parsed)) consider(parsed);
  }
  return best;
}
