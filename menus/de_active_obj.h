#pragma once
// DeActiveObj: hides its own object `timetoOff` seconds after each time it is shown.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class DeActiveObj : public Component {
 public:
  float timetoOff = 1.0f;  // seconds

  void OnEnable() override { Invoke("OffIt", timetoOff); }
  void OffIt();

  static void describe(TypeBuilder<DeActiveObj>& t);
};
