/*
 * Holds the wheel's settings and hands them out through Instance, which searches the scene while
 * none is held and can return null. Awake keeps an instance that is already set.
 */
#include "rewards/fortune_wheel_config.h"

#include "platform/engine/culture_info.h"
#include "platform/engine/find.h"
#include "platform/engine/random.h"

FortuneWheelConfig* FortuneWheelConfig::Instance() {
  if (!instance) instance = FindObjectOfType<FortuneWheelConfig>(true);
  return instance.Get();
}

void FortuneWheelConfig::Awake() {
  if (!instance) instance = this;
  // The upper bound is exclusive, giving 1 to 3 turns and 2 to 10 seconds, and both draws replace
  // values set beforehand.
  speedMultiplier = Random::Range(1, 4);
  duration = Random::Range(2, 11);
}

std::string FortuneWheelConfig::GetValueFormated(int val) { return CultureInfo::FormatNumber(val, "N0"); }

void FortuneWheelConfig::describe(TypeBuilder<FortuneWheelConfig>& t) {
  using F = FortuneWheelConfig;
  t.field("prizes", &F::prizes)
      .field("tingSound", &F::tingSound)
      .field("speedMultiplier", &F::speedMultiplier)
      .field("duration", &F::duration)
      .field("illuminatiDots", &F::illuminatiDots)
      .field("animationCurve", &F::animationCurve, EaseNames())
      .field("AllReward", &F::AllReward);
}
