#pragma once
// ScorePopup: shows the points of each near miss ("+133") for a moment beside the car.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class ScorePopup : public Component {
 public:
  Ref<Text> label;
  float showSeconds = 1.0f;
  float shownFor = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  static void describe(TypeBuilder<ScorePopup>& t);

 private:
  ListenerId nearMiss_;
};
