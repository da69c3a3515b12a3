/*
 * Builds the composite settings keys by joining a fixed prefix or suffix to an index or object
 * name, and picks a mode's best-score key.
 */
#include "core/pref_keys.h"

std::string PrefKeys::Owned(std::string_view carObjectName) { return std::string(carObjectName) + "Owned"; }
std::string PrefKeys::CarHealth(int vehicleIndex) { return "CarHealh" + std::to_string(vehicleIndex); }
std::string PrefKeys::CarFuel(int vehicleIndex) { return "CarFuel" + std::to_string(vehicleIndex); }
std::string PrefKeys::Day(int dayIndex) { return "Day" + std::to_string(dayIndex); }
std::string PrefKeys::Vehicle(int index) { return "Vehicle" + std::to_string(index); }

std::string PrefKeys::BestScore(Mode mode) {
  switch (mode) {
    case Mode::OneWay: return BestScoreOneWay;
    case Mode::TwoWay: return BestScoreTwoWay;
    case Mode::TimeAttack: return BestScoreTimeAttack;
    case Mode::Bomb: return BestScoreBomb;
    // Leaves the switch for the empty result, as a number outside the enum does; test for empty
    // before using the key.
    case Mode::OpenWorld: break;
  }
  return {};
}
