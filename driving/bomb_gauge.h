#pragma once
// The bomb of the bomb mode. It arms the first time the car goes faster than 80 km/h (the
// gauge does not move in that frame); armed, it gains 5 per second above 80 km/h, loses 10
// per second at or below, is capped at 100, and goes off when it reaches 0. Crashes take
// half the impact speed off it.

struct BombGauge {
  bool armed = false;
  float health = 100.0f;

  static constexpr float kArmSpeed = 80.0f;  // km/h
  // One frame; true when the bomb goes off.
  bool Step(float speedKmh, float dt) {
    if (speedKmh > kArmSpeed) {
      if (!armed) armed = true;
      else health += 5.0f * dt;
    } else if (armed) {
      health -= 10.0f * dt;
    }
    if (health < 0.0f) {
      health = 0.0f;
      return true;
    }
    if (health > 100.0f) health = 100.0f;
    else if (health == 0.0f) return true;
    return false;
  }
};
