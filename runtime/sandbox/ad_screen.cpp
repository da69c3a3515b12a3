/*
 * Runs one timed ad at a time: Begin arms the slot and Tick counts it down to its close.
 */
#include "runtime/sandbox/ad_screen.h"

#include "runtime/core/engine.h"

void AdScreen::Begin(double seconds, std::function<void()> onEnd) {
  busy_ = true;
  remaining_ = seconds;
  onEnd_ = std::move(onEnd);
  Engine& e = Engine::Current();
  pausedApp_ = !e.IsAppPaused();
  if (pausedApp_) e.SetAppPaused(true);
}

void AdScreen::Tick(double realDt) {
  if (!busy_) return;
  remaining_ -= realDt;
  if (remaining_ > 1e-9) return;
  busy_ = false;
  if (pausedApp_) Engine::Current().SetAppPaused(false);
  // Moved out first, because the closing work may call Begin again.
  auto end = std::move(onEnd_);
  onEnd_ = nullptr;
  if (end) end();
}
