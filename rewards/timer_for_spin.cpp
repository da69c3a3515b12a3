/*
 * Counts down to the next free spin from a stored stamp: enabling loads it, each update compares
 * it with the clock, and the stamp is written back on disable, pause and quit.
 */
#include "rewards/timer_for_spin.h"

#include <cstdio>
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "rewards/reward_stamp.h"

void TimerForSpin::OnEnable() {
  DateTime now = DateTime::Now();
  // With nothing stored the wait starts now; an unreadable text becomes MinValue and counts as
  // long past.
  std::string text = PlayerPrefs::HasKey(TIMER_KEY) ? PlayerPrefs::GetString(TIMER_KEY) : RewardStamp::Write(now);
  timeStamp = RewardStamp::Read(text, now).value_or(DateTime::MinValue());
}

void TimerForSpin::Update() {
  remainingTime = nextFreeTurn - (DateTime::Now() - timeStamp);
  // After an activation the flag sends the next update through this branch once, which clears it.
  if (remainingTime.TotalMinutes() > 0.0 || isSpinActivated) {
    std::snprintf(text_, sizeof text_, "Next Free Spin: %d:%02d:%02d", remainingTime.Hours(), remainingTime.Minutes(),
                  remainingTime.Seconds());
    if (timerText) timerText->text.assign(text_);
    isSpinActivated = false;
  } else {
    if (timerText) timerText->text.assign("One Free Spin Available");
    ActivateFreeSpin();
  }
}

void TimerForSpin::ActivateFreeSpin() {
  isSpinActivated = true;
  // Stamped before the object is switched off, since OnDisable stores this value.
  timeStamp = DateTime::Now();
  if (SpinButton) SpinButton->interactable = true;
  gameObject->SetActive(false);
}

void TimerForSpin::Store() {
  PlayerPrefs::SetString(TIMER_KEY, RewardStamp::Write(timeStamp));
  PlayerPrefs::Save();
}

void TimerForSpin::OnDisable() { Store(); }
void TimerForSpin::OnApplicationPause(bool paused) {
  // A paused app can be ended without a quit call.
  if (paused) Store();
}
void TimerForSpin::OnApplicationQuit() { Store(); }

void TimerForSpin::describe(TypeBuilder<TimerForSpin>& t) {
  t.field("timerText", &TimerForSpin::timerText)
      .field("SpinButton", &TimerForSpin::SpinButton)
      .staticField("isSpinActivated", &TimerForSpin::isSpinActivated)
      .op("ActivateFreeSpin", &TimerForSpin::ActivateFreeSpin);
}
