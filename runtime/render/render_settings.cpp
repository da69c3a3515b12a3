/*
 * Puts the fog and ambient light settings back to fixed defaults.
 */
#include "platform/engine/render_settings.h"

void RenderSettings::Reset() {
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f);
  fogDensity = 0.01f;
  ambientLight = Color(0.2f, 0.2f, 0.2f);
}
