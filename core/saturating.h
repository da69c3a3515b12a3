#pragma once
// Arithmetic on the counters kept in the stored settings. A stored value is not trusted: it
// may hold any int, so a count moves in 64 bits and saturates at the int range instead of
// overflowing, and a stock (charges to spend) below 0 holds nothing.

#include <algorithm>
#include <climits>
#include <cstdint>

struct Saturating {
  static constexpr int Clamp(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }
  static constexpr int Add(int value, int amount) { return Clamp(int64_t{value} + amount); }
  static constexpr int Subtract(int value, int amount) { return Clamp(int64_t{value} - amount); }
  // A stock read from storage: a negative one counts as empty.
  static constexpr int Stock(int stored) { return std::max(stored, 0); }
};
