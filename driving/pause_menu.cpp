/*
 * Ties the drive controller's pause and resume events to one switch for panel, audio and clock.
 * The ids stored on enable are what disable needs to unsubscribe; without that, the captured
 * pointer could be called after the component is gone.
 */
#include "driving/pause_menu.h"

#include "driving/kt_game_play_handler.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

void PauseMenu::OnEnable() {
  pausedListener_ = KT_GamePlayHandler::OnPaused.Add([this] { Show(true); });
  resumedListener_ = KT_GamePlayHandler::OnResumed.Add([this] { Show(false); });
}

void PauseMenu::OnDisable() {
  KT_GamePlayHandler::OnPaused.Remove(pausedListener_);
  KT_GamePlayHandler::OnResumed.Remove(resumedListener_);
}

void PauseMenu::Show(bool paused) {
  if (panel) panel->SetActive(paused);
  AudioListener::pause = paused;
  Time::timeScale = paused ? 0.0f : 1.0f;
}

void PauseMenu::describe(TypeBuilder<PauseMenu>& t) { t.field("panel", &PauseMenu::panel); }
