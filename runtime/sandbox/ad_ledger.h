#pragma once
// AdLedger: the record of everything the sandboxed ad networks did, for tests, scenarios and
// the play summary. Full-screen ads record "request", "loaded", "load-failed", "shown",
// "display-failed", "reward", "closed" and "paid"; banner views record "created",
// "loaded", "load-failed", "visible", "hidden" and "paid".

#include <string>
#include <vector>

struct AdLedgerEntry {
  std::string network;  // "admob" or "max"
  std::string format;   // "interstitial", "rewarded", "rewardedinterstitial", "appopen", "banner", "mrec"
  std::string unit;     // ad-unit id
  std::string event;
  std::string outcome;  // "watched", "closed early", "failed", or a load error text
  double revenue = 0;   // US dollars, for "shown" and "paid"
  double realTime = 0;  // seconds since the sandbox started
};

class AdLedger {
 public:
  void Add(AdLedgerEntry e) { entries_.push_back(std::move(e)); }
  const std::vector<AdLedgerEntry>& Entries() const { return entries_; }
  // Entries from index `from` on with that network, format and event; empty texts match all.
  int Count(const std::string& network, const std::string& format, const std::string& event, size_t from = 0) const;

 private:
  std::vector<AdLedgerEntry> entries_;
};
