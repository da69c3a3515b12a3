#pragma once
// AdLedger: the record of everything the sandboxed ad networks did, for tests, scenarios and
// the play summary. Full-screen ads record "request", "loaded", "load-failed", "shown",
// "display-failed", "reward", "closed" and "paid"; banner views record "created",
// "loaded", "load-failed", "visible", "hidden" and "paid".
//
// A long session keeps the last kWindow entries and, for every network, format and event,
// the count of all entries ever made, so that counts since the start or since the last mark
// stay exact however many entries have gone.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include "runtime/sandbox/record_ring.h"
#include "runtime/sandbox/record_text.h"

// The inline room of each text fits what the networks record; a longer one is kept whole.
struct AdLedgerEntry {
  RecordText<8> network;   // "admob" or "max"
  RecordText<24> format;   // "interstitial", "rewarded", "rewardedinterstitial", "appopen", "banner", "mrec"
  RecordText<48> unit;     // ad-unit id
  RecordText<16> event;
  RecordText<64> outcome;  // "watched", "closed early", "failed", or a load error text
  double revenue = 0;   // US dollars, for "shown" and "paid"
  double realTime = 0;  // seconds since the sandbox started
};

class AdLedger {
 public:
  static constexpr size_t kWindow = 1024;
  AdLedger();
  void Add(std::string_view network, std::string_view format, std::string_view unit, std::string_view event,
           std::string_view outcome, double revenue, double realTime);
  // The kept entries, oldest first.
  RecordRing<AdLedgerEntry>::Window Entries() const { return entries_.Records(); }
  // How many entries were ever made: the sequence number of the next one.
  size_t Total() const { return entries_.Total(); }
  // Remembers the counts now and returns Total(), for Count(..., from) since this mark.
  size_t Mark();
  // Entries from sequence number `from` on with that network, format and event; empty texts
  // match all. Exact from 0, from the last mark and from within the window.
  int Count(const std::string& network, const std::string& format, const std::string& event, size_t from = 0) const;

 private:
  struct Counter {
    std::string network, format, event;
    int count = 0;
    int atMark = 0;
  };
  RecordRing<AdLedgerEntry> entries_;
  std::vector<Counter> counters_;  // one per network, format and event seen
  size_t mark_ = 0;
};
