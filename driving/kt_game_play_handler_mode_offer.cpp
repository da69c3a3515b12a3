// KT_GamePlayHandler: the open world's mode offer and the highway's wrong-way warning.
//
// Offer: waiting (a ShowPopup is scheduled) -> showing (isPopupActive, counting down) ->
// accepted (the highway loads in the offered mode) or declined / auto-declined (waiting
// again). While a fuel, repair or water sequence runs, a due offer waits 10 s more.

#include <cmath>
#include "ads/kt_ads_controller.h"
#include "core/pref_keys.h"
#include "driving/kt_game_play_handler.h"
#include "driving/vitals_link.h"
#include "menus/scene_changer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace {
constexpr int kHighwayBuildIndex = 2;
constexpr float kBlockedRetry = 10.0f;  // s
// Indexed by the number ShowPopup draws, so the order must match GameMode.
const char* const kOfferNames[] = {"TimeAttack", "Bomb", "TillCrash"};

AdsManager* Manager() {
  KT_AdsController* ads = KT_AdsController::Instance.Get();
  return ads ? ads->AdsManager.Get() : nullptr;
}
}  // namespace

// Translates an offer into the mode number that SelectMode reads, since the two enums count
// differently: Bomb is 1 as an offer but 3 as a mode, and TillCrash goes from 2 to 0.
int KT_GamePlayHandler::ModeIndexOf(GameMode offered) {
  switch (offered) {
    case GameMode::TimeAttack: return 2;
    case GameMode::Bomb: return 3;
    case GameMode::TillCrash: return 0;
  }
  return 0;
}

// Rounds up, so 9.2 shows 10 and 0.3 shows 1; 0 appears only when the time is used up. The clamp
// also keeps the int conversion in range.
std::string KT_GamePlayHandler::CountdownText(float seconds) {
  // The countdown starts at 10 s at most and never goes below 0 before it accepts.
  const float clamped = std::fmin(std::fmax(seconds, 0.0f), 1000.0f);
  return "AUTO ACCEPTING IN " + std::to_string(static_cast<int>(std::ceil(clamped))) + " s";
}

// Both paths cancel a pending call first, so at most one ShowPopup stays scheduled.
void KT_GamePlayHandler::ShowPopup() {
  if (VitalsLink::Flag(VitalsLink::kHealth, "FuelRefilling") || VitalsLink::Flag(VitalsLink::kHealth, "CarRepairing") ||
      Wasted) {
    CancelInvoke("ShowPopup");
    Invoke("ShowPopup", kBlockedRetry);
    return;
  }
  CancelInvoke("ShowPopup");
  // Draws again until the offer differs from the last one: after 1 only 0 or 2 can follow. The
  // initial `lastMode` of -1 lets the first draw stand.
  int drawn = Random::Range(0, 3);
  while (drawn == lastMode) drawn = Random::Range(0, 3);
  lastMode = drawn;
  currentMode = static_cast<GameMode>(drawn);
  if (modeText) modeText->text = kOfferNames[drawn];
  if (popupPanel) popupPanel->SetActive(true);
  countdown = Random::Range(8.0f, 10.0f);
  isPopupActive = true;
  if (timerText) timerText->text = CountdownText(countdown);
}

// Counts in game time, so a stopped clock also stops the countdown.
void KT_GamePlayHandler::UpdateModeOffer() {
  if (!isPopupActive) return;
  countdown -= Time::deltaTime;
  if (timerText) timerText->text = CountdownText(countdown);
  if (countdown <= 0.0f) AcceptMode();
}

void KT_GamePlayHandler::AcceptMode() {
  // Cleared first, so UpdateModeOffer cannot accept the same offer again on the next frame.
  isPopupActive = false;
  if (popupPanel) popupPanel->SetActive(false);
  Time::timeScale = 1.0f;
  AdsManager* manager = Manager();
  if (manager && manager->acceptAdBool) {
    KT_AdsController::Instance->HideBigBannerAd();
    KT_AdsController::Instance->PlayIntAd();
  }
  if (gameplayCanvas) gameplayCanvas->SetEnabled(true);
  if (loading) {
    loading->SetActive(true);
    if (auto* changer = loading->GetComponent<SceneChanger>()) changer->SceneIndex = kHighwayBuildIndex;
  }
  // The highway scene's Awake reads this number, so it must be stored before that scene is
  // created.
  PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, ModeIndexOf(currentMode));
}

// An interstitial is asked for when the manager's `rejectAdBool` or the one-time
// `HasTOShowAdOnDecline` is set. The next offer follows after `popupDelay`.
void KT_GamePlayHandler::DeclineMode() {
  isPopupActive = false;
  if (popupPanel) popupPanel->SetActive(false);
  AdsManager* manager = Manager();
  if ((manager && manager->rejectAdBool) || HasTOShowAdOnDecline)
    if (KT_AdsController* ads = KT_AdsController::Instance.Get()) ads->PlayIntAd();
  HasTOShowAdOnDecline = false;
  Invoke("ShowPopup", popupDelay);
}

// Same as DeclineMode, but without an ad.
void KT_GamePlayHandler::AutoDecline() {
  isPopupActive = false;
  if (popupPanel) popupPanel->SetActive(false);
  HasTOShowAdOnDecline = false;
  Invoke("ShowPopup", popupDelay);
}

void KT_GamePlayHandler::checkWrongDirection() {
  if (mode == Mode::OpenWorld || !WrongWayIndicator) return;
  if (gameover) {
    WrongWayIndicator->SetActive(false);
    return;
  }
  // Below 1 m/s the direction of travel means little, so the sign keeps its last state.
  if (!rb || rb->velocity.SqrMagnitude() < 1.0f) return;
  // Wrong means moving against the road: with road (0, 0, 1), velocity (3, 0, -10) gives about
  // -0.96. Driving exactly across gives 0 and does not count.
  const bool wrong = Vector3::Dot(rb->velocity.Normalized(), roadDirection) < 0.0f;
  if (WrongWayIndicator->activeSelf() != wrong) WrongWayIndicator->SetActive(wrong);
}
