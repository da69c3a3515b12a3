#include "runtime/sandbox/ad_ledger.h"

int AdLedger::Count(const std::string& network, const std::string& format, const std::string& event, size_t from) const {
  int n = 0;
  for (size_t i = from; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    if ((network.empty() || e.network == network) && (format.empty() || e.format == format) &&
        (event.empty() || e.event == event))
      ++n;
  }
  return n;
}
