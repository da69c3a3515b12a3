#pragma once
// The game's one random stream: xoshiro128** seeded through SplitMix64, written out here
// rather than taken from <random> so that a seed replays the same draws on every standard
// library and platform. The stream starts as InitState(0) would leave it; the runtime seeds
// it per run. Main thread only.

#include <cstdint>

class Random {
 public:
  // The whole generator state; save it and set it back to replay the draws that follow.
  // Never all zero.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(uint32_t seed);
  static State GetState();
  // An all-zero state, the one state that would only ever yield zeros, counts as InitState(0).
  static void SetState(const State& state);

  // Uniform in [minInclusive, maxExclusive), without modulo bias; min >= max returns min.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive], both ends reachable; either order of bounds.
  // A non-finite bound returns minInclusive.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends reachable, in steps of 1 / (2^24 - 1).
  static float Value();

 private:
  static uint32_t Next();
};
