#pragma once
// How many records the sandboxed ad and analytics services have made so far, counted from
// their totals (their kept windows stop growing once full): a frame in which this changes is
// a frame in which a service answered.

#include <cstddef>
#include "runtime/sandbox/sandboxes.h"

inline size_t ServiceRecords() {
  return Sandboxes::Ledger().Total() + Sandboxes::Analytics().Total() + Sandboxes::Solar().Total();
}
