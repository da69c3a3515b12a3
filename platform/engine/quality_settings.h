#pragma once
// The graphics quality level, by index into Names().

#include <string>
#include <vector>

class QualitySettings {
 public:
  static constexpr int kDefaultLevel = 2;  // "High"

  static const std::vector<std::string>& Names();  // "Low", "Medium", "High"
  static int GetQualityLevel();
  // Clamped into the valid range.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // Back to the default level; the runtime calls it when an engine starts.
  static void Reset();

 private:
  static inline int level_ = kDefaultLevel;
};
