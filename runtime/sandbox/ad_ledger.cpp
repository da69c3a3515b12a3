/*
 * Logs ad events in a ring of recent entries and counts them per network, format and event. Add
 * writes to both, Mark snapshots the counts, and Count uses whichever of the two still covers the
 * range asked for.
 */
#include "runtime/sandbox/ad_ledger.h"

#include <algorithm>

namespace {
bool Matches(const std::string& want, std::string_view have) { return want.empty() || want == have; }
}  // namespace

AdLedger::AdLedger() : entries_(kWindow) {}

void AdLedger::Add(std::string_view network, std::string_view format, std::string_view unit, std::string_view event,
                   std::string_view outcome, double revenue, double realTime) {
  AdLedgerEntry& e = entries_.Next();
  e.network.Assign(network);
  e.format.Assign(format);
  e.unit.Assign(unit);
  e.event.Assign(event);
  e.outcome.Assign(outcome);
  e.revenue = revenue;
  e.realTime = realTime;
  // A linear search suffices because counters_ grows only when a new combination first appears.
  for (Counter& c : counters_)
    if (c.network == network && c.format == format && c.event == event) {
      ++c.count;
      return;
    }
  counters_.push_back({std::string(network), std::string(format), std::string(event), 1, 0});
}

size_t AdLedger::Mark() {
  for (Counter& c : counters_) c.atMark = c.count;
  mark_ = Total();
  return mark_;
}

int AdLedger::Count(const std::string& network, const std::string& format, const std::string& event, size_t from) const {
  int n = 0;
  // The counters step in once the entries asked for have begun to leave the ring: with 10 counted
  // and 4 at the mark, the answer since the mark is 6.
  if (from < entries_.First() && (from == 0 || from == mark_)) {
    for (const Counter& c : counters_)
      if (Matches(network, c.network) && Matches(format, c.format) && Matches(event, c.event))
        n += c.count - (from == 0 ? 0 : c.atMark);
    return n;
  }
  for (size_t i = std::max(from, entries_.First()); i < entries_.Total(); ++i) {
    const AdLedgerEntry& e = entries_.At(i);
    if (Matches(network, e.network) && Matches(format, e.format) && Matches(event, e.event)) ++n;
  }
  return n;
}
