/*
 * Puts the whole show back to its first step, whichever mode follows.
 */
#include "rewards/lamp_show.h"

void LampShow::Start(Mode mode) {
  mode_ = mode;
  waited_ = 0.0f;
  evenLit_ = false;
  runner_ = -1;
  runnerLit_ = false;
  chasers_ = {Chaser{0}, Chaser{10}, Chaser{20}};
}
