/*
 * Keeps one prompt object alive across scene loads and, on request, opens its panel with the game
 * slowed and muted; ReviewHandling::FillStars undoes both.
 */
#include "menus/rate_us_manager.h"

#include "core/pref_keys.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"

namespace {
bool Answered() { return PlayerPrefs::GetInt(PrefKeys::RateUsStatus, 0) != 0; }
}  // namespace

void rateUsManager::Start() {
  if (Answered()) return;
  // A second copy destroys itself, so the instance that registered first stays the only one kept.
  if (instance && instance.Get() != this) {
    Destroy(gameObject);
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject);
}

void rateUsManager::activeRateUs() {
  if (Answered()) return;
  if (rateUsObject) rateUsObject->SetActive(true);
  Time::timeScale = 0.3f;
  AudioListener::volume = 0.0f;
}

void rateUsManager::describe(TypeBuilder<rateUsManager>& t) {
  t.field("rateUsObject", &rateUsManager::rateUsObject).op("activeRateUs", &rateUsManager::activeRateUs);
}
