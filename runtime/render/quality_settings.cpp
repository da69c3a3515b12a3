/*
 * Holds the quality level as an index into a fixed list of names.
 */
#include "platform/engine/quality_settings.h"

#include "platform/engine/math.h"

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Low", "Medium", "High"};
  return names;
}

int QualitySettings::GetQualityLevel() { return level_; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // Out-of-range levels are clamped: 7 becomes 2, -1 becomes 0.
  level_ = Mathf::Clamp(level, 0, static_cast<int>(Names().size()) - 1);
}

void QualitySettings::Reset() { level_ = kDefaultLevel; }
