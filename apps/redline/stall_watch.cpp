/*
 * Sums consecutive slow frames into one stretch; an equally long later stretch does not replace
 * the longest.
 */
#include "apps/redline/stall_watch.h"

void StallWatch::Frame(double now, double frameSeconds, bool slow) {
  if (!slow) {
    current_ = {};
    return;
  }
  if (current_.seconds == 0) current_.start = now;
  current_.seconds += frameSeconds;
  if (current_.seconds > longest_.seconds) longest_ = current_;
}
