#pragma once
// The limits of the analytics file from <assets>/sandbox/analytics.json, when present:
// {"rotateBytes": 1048576, "keepFiles": 4}; a member left out keeps its default. Throws
// AssetError naming the file and member for a value of the wrong type or out of range.

#include <string>
#include "runtime/sandbox/analytics_sandbox.h"

AnalyticsFileLimits LoadAnalyticsFileLimits(const std::string& path);
