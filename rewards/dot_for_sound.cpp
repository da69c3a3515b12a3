/*
 * Passes each 2D collision on to the fortune wheel as a hit, if one exists.
 */
#include "rewards/dot_for_sound.h"

#include "rewards/fortune_wheel.h"

void DotForSound::Awake() {
  if (!pointSprite) pointSprite = GetComponent<Image>();
}

void DotForSound::OnCollisionEnter2D(Collision2D& collision) {
  if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->HitStart(pointSprite.Get());
}
