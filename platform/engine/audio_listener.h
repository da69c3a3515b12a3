#pragma once
// The ear of the scene: the master volume and the global pause of every audio source.
// The state is static, shared by all listeners; the component exists so that scenes may
// place one and name its fields.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class AudioListener : public Component {
 public:
  static inline float volume = 1.0f;  // 0 silent .. 1 full
  static inline bool pause = false;   // pauses every source that does not ignore it

  // Back to full volume, not paused; the runtime calls it when an engine starts.
  static void Reset();

  static void describe(TypeBuilder<AudioListener>& t);
};
