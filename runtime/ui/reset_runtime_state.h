#pragma once
// Puts the static state of input, audio and rendering back to how a fresh app starts, so
// that one engine's run does not leak into the next one's.

void ResetRuntimeStaticState();
