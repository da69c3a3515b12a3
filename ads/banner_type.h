#pragma once
// BannerType: the size of an AdMob top banner. Simple: 320 x 50; FullWidth: anchored
// adaptive at full screen width; Native: the smart banner size.

#include <string>
#include <vector>

enum class BannerType { Simple = 0, FullWidth = 1, Native = 2 };

inline const std::vector<std::string>& BannerTypeNames() {
  static const std::vector<std::string> n{"Simple", "FullWidth", "Native"};
  return n;
}
