#pragma once
// FortuneWheelConfig: the fortune wheel's settings. Its prize list is the sector table (its
// length is the number of sectors); the turns and the length of a spin are drawn afresh
// each time the config is created.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/tween.h"

class FortuneWheelConfig : public Component {
 public:
  static FortuneWheelConfig* Instance();
  static inline Ref<FortuneWheelConfig> instance;

  std::vector<int> prizes = std::vector<int>(10, 0);
  std::string tingSound;
  int speedMultiplier = 1;  // whole turns per spin
  int duration = 5;         // seconds of a spin
  std::vector<std::string> illuminatiDots{"dot_off", "dot_on"};
  Ease animationCurve = Ease::OutCubic;
  std::vector<std::string> AllReward;

  void Awake() override;
  // Thousands separators, no decimals ("{0:n0}").
  static std::string GetValueFormated(int val);

  static void describe(TypeBuilder<FortuneWheelConfig>& t);
};
