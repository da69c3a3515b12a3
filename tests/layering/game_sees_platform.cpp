// Builds: a game file sees the platform API and the game's own folders.
#include "core/datasaver.h"
#include "platform/engine/time.h"

float LayeringProbeTime() { return Time::deltaTime; }
