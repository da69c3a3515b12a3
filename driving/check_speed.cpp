/*
 * Measures the driven car once on contact, then lets delayed calls do the rest: one ends the
 * cool-down, another follows up the capture or the too-slow notice. Onetime blocks further
 * contacts until AllowAgain clears it.
 */
#include "driving/check_speed.h"

#include <cmath>
#include "driving/kt_game_play_handler.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/collider.h"

// Halves go to the even neighbour: 92.5 shows 92, 93.5 shows 94. The clamp keeps the cast to int
// defined.
int CheckSpeed::ShownSpeed(float kmh) {
  // Speeds are far inside int's range; nearbyint rounds halves to even in the default mode.
  const float clamped = std::fmin(std::fmax(kmh, -100000.0f), 100000.0f);
  return static_cast<int>(std::nearbyint(clamped));
}

void CheckSpeed::OnTriggerEnter(Collider& other) {
  if (Onetime || !other.gameObject->CompareTag("Player")) return;
  KT_GamePlayHandler* game = KT_GamePlayHandler::Instance();
  if (!game || !game->PlayerCar || !game->playerCarController) return;
  const float speed = game->playerCarController->Speed();
  if (game->ScreenShotFlash) game->ScreenShotFlash->SetActive(true);
  Invoke("AllowAgain", kCoolDown);
  // Compares the unrounded speed: at a limit of 80, 79.6 is too slow although it would round to
  // 80.
  if (speed >= static_cast<float>(ReqSpeed)) {
    Invoke("GiveReward", 1.0f);
    game->CaptureSpeedShow(ShownSpeed(speed), ReqSpeed, Reward);
  } else {
    Invoke("SpeedLowCall", 0.35f);
  }
  // Reached only past the early returns, so a contact without a driven car starts no cool-down.
  Onetime = true;
  if (auto* shutter = GetComponent<AudioSource>()) shutter->Play();
}

void CheckSpeed::AllowAgain() { Onetime = false; }

void CheckSpeed::SpeedLowCall() {
  if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance()) game->OnSpeedLess(ReqSpeed);
}

void CheckSpeed::describe(TypeBuilder<CheckSpeed>& t) {
  t.field("Onetime", &CheckSpeed::Onetime)
      .field("ReqSpeed", &CheckSpeed::ReqSpeed)
      .field("Reward", &CheckSpeed::Reward)
      .op("AllowAgain", &CheckSpeed::AllowAgain)
      .op("SpeedLowCall", &CheckSpeed::SpeedLowCall)
      .op("GiveReward", &CheckSpeed::GiveReward);
}
