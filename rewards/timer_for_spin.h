#pragma once
// TimerForSpin: the fortune wheel's free spin a day. It counts 24 h from its stamp (the
// stored "TIMER_KEY", shared with the spin wheel); when they have passed it offers the
// free spin and hides itself. A missing stamp counts from now; one that cannot be read
// makes the free spin due at once. A stamp ahead of the clock (set back) keeps counting.

#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"
#include "platform/engine/time_span.h"

class TimerForSpin : public Component {
 public:
  static constexpr const char* TIMER_KEY = "TIMER_KEY";
  static inline TimeSpan nextFreeTurn = TimeSpan(24, 0, 0);
  static inline bool isSpinActivated = false;  // a free spin is waiting

  Ref<Text> timerText;
  Ref<Button> SpinButton;
  DateTime timeStamp;
  TimeSpan remainingTime;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void ActivateFreeSpin();

  static void describe(TypeBuilder<TimerForSpin>& t);

 private:
  void Store();
  char text_[64] = {};
};
