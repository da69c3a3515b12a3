#pragma once
// RunClosingSteps: how both sandboxed networks deliver the end of a full-screen ad. The
// reward step (when there is one) comes before the close, unless the knobs reorder them;
// with the duplicate knob every step runs twice in a row, as a flaky SDK would repeat it.

#include <functional>
#include "runtime/sandbox/ad_knobs.h"

// `reward` may be empty: an ad that earned nothing only closes.
void RunClosingSteps(const AdBehaviour& b, std::function<void()> reward, std::function<void()> close);
