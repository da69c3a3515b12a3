#pragma once
// HideAfter: a notice that hides itself `seconds` after it is shown, counted in unscaled
// time so that it also goes under the capture panel's slow motion.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

class HideAfter : public Component {
 public:
  float seconds = 2.0f;

  void OnEnable() override;
  static void describe(TypeBuilder<HideAfter>& t);

 private:
  Routine HideLater();
};
