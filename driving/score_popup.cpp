/*
 * A near-miss listener writes the label and restarts its timer, and Update hides it once
 * showSeconds have passed.
 */
#include "driving/score_popup.h"

#include <cstdio>
#include "driving/kt_player_handler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

void ScorePopup::OnEnable() {
  nearMiss_ = KT_PlayerHandler::OnNearMiss.Add([this](KT_PlayerHandler*, int points, NearMissSide) {
    if (!label) return;
    char buffer[16];
    // The longest int with its plus sign and terminator takes 13 bytes, so n never exceeds the
    // buffer.
    int n = std::snprintf(buffer, sizeof buffer, "+%d", points);
    label->text.assign(buffer, static_cast<size_t>(n));
    label->gameObject->SetActive(true);
    shownFor = 0.0f;
  });
}

void ScorePopup::OnDisable() { KT_PlayerHandler::OnNearMiss.Remove(nearMiss_); }

void ScorePopup::Update() {
  if (!label || !label->gameObject->activeSelf()) return;
  // Unscaled, so the label also expires while the clock is slowed or stopped.
  shownFor += Time::unscaledDeltaTime;
  if (shownFor >= showSeconds) label->gameObject->SetActive(false);
}

void ScorePopup::describe(TypeBuilder<ScorePopup>& t) {
  t.field("label", &ScorePopup::label).field("showSeconds", &ScorePopup::showSeconds);
}
