/*
 * Turns a star press into a stored answer and brings the game back from the slowed, muted state
 * the prompt put it in. FillStars does the main work and leaves the closing of the panel to a
 * short routine; starClick only logs an event, and LetterClick only stores the answer.
 */
#include "menus/review_handling.h"

#include "ads/ads_manager.h"
#include "core/pref_keys.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/find.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/firebase.h"
#include "platform/services.h"

void ReviewHandling::starClick(const std::string& eventName) {
  if (FirebaseAnalytics* analytics = Services::GetAnalytics()) analytics->LogEvent(eventName);
}

void ReviewHandling::LetterClick() { PlayerPrefs::SetInt(PrefKeys::RateUsStatus, kAnswered); }

void ReviewHandling::FillStars(float fillAmount) {
  // Activates every index below fillAmount + 1 that the list has: a value of 3 lights indices 0 to
  // 3, four stars in all.
  for (size_t i = 0; i < AllStars.size() && static_cast<float>(i) < fillAmount + 1.0f; ++i)
    if (AllStars[i]) AllStars[i]->SetActive(true);
  if (fillAmount < 4.0f) {
    LetterClick();
  } else {
    AdsManager* ads = AdsManager::Instance ? AdsManager::Instance.Get() : FindObjectOfType<AdsManager>(true);
    if (ads) ads->AdShowing = true;
    if (ReviewObject) ReviewObject->SetActive(true);
    PlayerPrefs::SetInt(PrefKeys::RateUsStatus, kAnswered);
  }
  StartRoutine(HidePanelSoon());
  if (Hand) Hand->SetActive(false);
  AudioListener::volume = 1.0f;
  Time::timeScale = 1.0f;
}

Routine ReviewHandling::HidePanelSoon() {
  // The half-second wait leaves the lit stars visible before the panel closes.
  co_await Seconds(0.5f);
  if (ReviewPannel) ReviewPannel->SetActive(false);
}

void ReviewHandling::describe(TypeBuilder<ReviewHandling>& t) {
  using R = ReviewHandling;
  t.field("Hand", &R::Hand)
      .field("ReviewPannel", &R::ReviewPannel)
      .field("ReviewObject", &R::ReviewObject)
      .field("AllStars", &R::AllStars)
      .op("FillStars", &R::FillStars)
      .op("starClick", &R::starClick)
      .op("LetterClick", &R::LetterClick);
}
