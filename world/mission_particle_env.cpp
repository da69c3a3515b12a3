/*
 * Counts seconds to arm the zone; a Player entry at exactly kReady fires it and restarts the
 * count.
 */
#include "world/mission_particle_env.h"

#include "driving/kt_game_play_handler.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"

void MissionParticleEnv::OnEnable() {
  // Two counters running at once could both step from 2, reaching 4 and skipping kReady for good.
  StopRoutine(counting_);
  counting_ = StartRoutine(UpdateDelay());
}

Routine MissionParticleEnv::UpdateDelay() {
  while (Delay < kReady) {
    co_await Seconds(1.0f);
    ++Delay;
  }
}

void MissionParticleEnv::OnTriggerEnter(Collider& other) {
  if (!other.gameObject->CompareTag("Player") || Delay != kReady) return;
  if (KT_GamePlayHandler* game = KT_GamePlayHandler::Instance()) {
    game->HasTOShowAdOnDecline = true;
    game->ShowPopup();
  }
  // Reset before restarting, or the loop would end at once.
  Delay = 0;
  StopRoutine(counting_);
  counting_ = StartRoutine(UpdateDelay());
}

void MissionParticleEnv::describe(TypeBuilder<MissionParticleEnv>& t) { t.field("Delay", &MissionParticleEnv::Delay); }
