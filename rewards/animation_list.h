#pragma once
// AnimationList: the spin wheel's strip of tiles. A spin slides it to the left along one of
// its easing curves for 4 s, wrapping within one lap (tileSizeX), and then asks the
// manager to pay whatever tile last entered the pointer.

#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"

class AnimationList : public Component {
 public:
  static constexpr float kDuration = 4.0f;  // seconds of one spin

  std::vector<Ease> animCurves{Ease::OutCubic};
  Ease animCurve = Ease::OutCubic;
  float tileSizeX = 60.0f;  // one lap
  Vector3 startPosition;
  float newPosition = 0.0f;

  void Awake() override;
  void StartSpin();
  // The third argument is not used.
  Routine SpinNow(float val, float animDur, float delayBeforeAnim);

  static void describe(TypeBuilder<AnimationList>& t);
};
