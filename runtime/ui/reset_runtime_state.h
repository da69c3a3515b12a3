#pragma once
// Puts the static state of the runtime back to how a fresh app starts, so that one engine's
// run does not leak into the next one's. The simulated device is kept apart: its settings
// outlive an app's run (a relaunch finds the same device) and are reset only for a new
// device, by Device::Reset.

// Input, audio, rendering, the app's recorded calls and the console's listeners.
void ResetRuntimeStaticState();
