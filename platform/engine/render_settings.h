#pragma once
// Scene-wide rendering state: fog and ambient light.

#include "platform/engine/math.h"

class RenderSettings {
 public:
  static inline bool fog = false;
  static inline Color fogColor = Color(0.5f, 0.5f, 0.5f);
  static inline float fogDensity = 0.01f;  // exponential fog, per metre
  static inline Color ambientLight = Color(0.2f, 0.2f, 0.2f);

  // Back to the defaults above; the runtime calls it when an engine starts.
  static void Reset();
};
