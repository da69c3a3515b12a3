/*
 * Produces random numbers from a single 128-bit state shared by the whole process. InitState and
 * SetState replace that state, and every draw goes through Next, which advances it. The Range
 * overloads and Value therefore consume one common sequence, so the order of calls decides which
 * number each caller gets.
 */
#include "platform/engine/random.h"

#include <bit>
#include <cmath>

namespace {

constexpr uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Two successive SplitMix64 outputs cannot both be zero, so no seed yields four zero words.
constexpr Random::State Seeded(uint32_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  return {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
          static_cast<uint32_t>(b >> 32)};
}

constinit Random::State state = Seeded(0);

}  // namespace

void Random::InitState(uint32_t seed) { state = Seeded(seed); }

Random::State Random::GetState() { return state; }

// Next only shifts, rotates, multiplies and xors, so four zero words would make it return 0 for
// ever.
void Random::SetState(const State& s) { state = s == State{} ? Seeded(0) : s; }

uint32_t Random::Next() {
  uint32_t result = std::rotl(state.s1 * 5, 7) * 9;
  uint32_t t = state.s1 << 9;
  state.s2 ^= state.s0;
  state.s3 ^= state.s1;
  state.s1 ^= state.s2;
  state.s0 ^= state.s3;
  state.s2 ^= t;
  state.s3 = std::rotl(state.s3, 11);
  return result;
}

// Lemire's multiply-and-reject: the high half of a 64-bit product is uniform in [0, span)
// once the low half's short first interval is rejected.
int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range takes no draw and leaves the sequence where it was.
  if (minInclusive >= maxExclusive) return minInclusive;
  auto span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
  uint64_t product = uint64_t{Next()} * span;
  if (static_cast<uint32_t>(product) < span) {
    // This is 2^32 mod span, 4 for a span of 6. It is below span, so the costly division can wait
    // for the test above.
    uint32_t threshold = (0u - span) % span;
    while (static_cast<uint32_t>(product) < threshold) product = uint64_t{Next()} * span;
  }
  return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) return minInclusive;
  double t = Value();
  // In double, so that even the widest pair of floats has a finite difference.
  double r = static_cast<double>(minInclusive) + (static_cast<double>(maxInclusive) - static_cast<double>(minInclusive)) * t;
  double low = std::fmin(minInclusive, maxInclusive), high = std::fmax(minInclusive, maxInclusive);
  // Rounding may carry r past a bound, and sorted bounds let reversed arguments work too.
  return static_cast<float>(std::fmin(std::fmax(r, low), high));
}

float Random::Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }
