#pragma once
// The raycast vehicle of a driven car, described for a PlainBulletWorld: its chassis in the
// engine's world and the wheels the engine gives it. The wheels pull steadily: what they push
// only changes where the car would go, and the plain world's next step puts the car where
// the recorded run had it.

#include "support/plain_bullet_world.h"

class Engine;
class VehicleController;

PlainBulletWorld::Car PlainBulletCarOf(Engine& engine, const VehicleController& controller);
