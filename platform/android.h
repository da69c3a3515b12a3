#pragma once
// The Android bridge: starting a system activity from the game's current activity.

#include <stdexcept>
#include <string>

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  // Throws std::runtime_error when the activity cannot be started.
  virtual void StartActivity(const std::string& intentAction) = 0;
};
