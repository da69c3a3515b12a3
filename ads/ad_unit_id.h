#pragma once
// AdUnitId: the MAX ad-unit ids of one platform.

#include <string>

struct AdUnitId {
  std::string bannerAdUnitId;
  std::string mrecAdUnitId;
  std::string InterstitialadUnitId;
  std::string RewardadUnitId;
  std::string AppOpenAdUnitId;
};
