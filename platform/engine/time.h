#pragma once
// The frame clock. The engine writes these at the start of every frame; game code reads
// them and may set timeScale (negative values count as 0).

struct Time {
  static inline float timeScale = 1.0f;
  static inline float deltaTime = 0.0f;          // scaled; equals fixedDeltaTime inside FixedUpdate
  static inline float unscaledDeltaTime = 0.0f;
  static inline float fixedDeltaTime = 0.02f;    // seconds of scaled time per physics step
  static inline float time = 0.0f;               // scaled seconds since start
  static inline float unscaledTime = 0.0f;       // seconds since start, not counting app pauses
  static inline float realtimeSinceStartup = 0.0f;  // wall seconds, app pauses included
  static inline float timeSinceLevelLoad = 0.0f;
  static inline int frameCount = 0;
};
