/*
 * Holds the global volume and pause that audio sources consult while playing.
 */
#include "platform/engine/audio_listener.h"

void AudioListener::Reset() {
  volume = 1.0f;
  pause = false;
}

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
  t.staticField("volume", &AudioListener::volume).staticField("pause", &AudioListener::pause);
}
