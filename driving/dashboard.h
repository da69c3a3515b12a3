#pragma once
// Dashboard: the driving HUD's readouts of the car spawned last: speed, score, near misses,
// health and, by mode, the time-attack clock or the bomb gauge. A car's player handler
// only scores in a scene that has one.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class KT_PlayerHandler;

class Dashboard : public Component {
 public:
  Ref<Text> speedText;
  Ref<Text> scoreText;
  Ref<Text> nearMissText;
  Ref<Text> timerText;   // time-attack clock
  Ref<Image> bombGauge;  // bomb mode

  Ref<KT_PlayerHandler> target;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void describe(TypeBuilder<Dashboard>& t);

 private:
  ListenerId spawned_;
};
