/*
 * Runs each static class's own Reset in turn; for the console only the listener list is emptied.
 * Nothing here touches the simulated device.
 */
#include "runtime/ui/reset_runtime_state.h"

#include "platform/engine/application.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/debug.h"
#include "platform/engine/input.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/render_settings.h"

void ResetRuntimeStaticState() {
  Input::Reset();
  AudioListener::Reset();
  QualitySettings::Reset();
  RenderSettings::Reset();
  Application::Reset();
  ConsoleLog::written.Clear();
}
