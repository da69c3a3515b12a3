#pragma once
// The kinds of prize on the spin wheel's tiles.

#include <string>
#include <vector>

enum class RewardType { Coin = 0, FreeSpin = 1, Duck = 2 };

inline const std::vector<std::string>& RewardTypeNames() {
  static const std::vector<std::string> names = {"Coin", "FreeSpin", "Duck"};
  return names;
}
