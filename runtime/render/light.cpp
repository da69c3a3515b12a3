/*
 * Registers a light's settings by name, with text names for the shadow modes.
 */
#include "platform/engine/light.h"

void Light::describe(TypeBuilder<Light>& t) {
  t.field("intensity", &Light::intensity)
      .field("color", &Light::color)
      .field("shadows", &Light::shadows, {"None", "Hard", "Soft"})
      .field("range", &Light::range);
}
