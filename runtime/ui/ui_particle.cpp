/*
 * Tracks whether an effect counts as playing; disabling ends play, and enabling starts it again
 * only with playOnAwake.
 */
#include "platform/engine/ui_particle.h"

void UIParticle::Play() {
  if (!IsActiveAndEnabled()) return;
  playing_ = true;
  // Counts calls made while already playing too.
  ++playCount_;
}

void UIParticle::Stop() { playing_ = false; }

void UIParticle::OnEnable() {
  if (playOnAwake) Play();
}

void UIParticle::OnDisable() { playing_ = false; }

void UIParticle::describe(TypeBuilder<UIParticle>& t) {
  t.field("playOnAwake", &UIParticle::playOnAwake)
      .property("isPlaying", &UIParticle::IsPlaying)
      .op("Play", &UIParticle::Play)
      .op("Stop", &UIParticle::Stop);
}
