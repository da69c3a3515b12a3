#pragma once
// The engine's ties to the services that keep static state: clocks of the device, seeded
// randomness, input, tweens, the console log and the registry of runtime component types.

#include <cstdint>

struct EngineConfig;

void ResetEngineServices(const EngineConfig& config);
void ShutdownEngineServices();
void TickDeviceClock(double realDt);
void TickFrameServices(float scaledDt, float unscaledDt);
void EndInputFrame();
