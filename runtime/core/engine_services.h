#pragma once
// The engine's ties to the services that keep static state: clocks of the device, seeded
// randomness, input, tweens, the console log and the registry of runtime component types.

#include <cstdint>
#include <string>
#include <vector>

struct EngineConfig;

void ResetEngineServices(const EngineConfig& config);
void ShutdownEngineServices();
// The templates of the car catalogue, for reading ahead; none when the catalogue does not
// read (whoever uses it then reports why).
std::vector<std::string> CatalogueTemplates();
void TickDeviceClock(double realDt);
void TickFrameServices(float scaledDt, float unscaledDt);
void EndInputFrame();
