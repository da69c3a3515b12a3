#pragma once
// A scenario's latency word for the remote-configuration and web sandboxes: real seconds
// from 0 to 1,000,000, with an optional trailing "s" ("0.5", "2s"). Throws
// std::invalid_argument naming the word otherwise.

#include <string>

// The largest latency a sandbox accepts, in real seconds.
inline constexpr double kMaxLatency = 1e6;

double ParseLatencyWord(const std::string& w);
