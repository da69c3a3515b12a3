#pragma once
// A sound emitter. Headless runs mix nothing; they keep what plays, how loud, and which
// one-shot sounds were fired.
//
// States: stopped --Play--> playing --Pause--> paused --UnPause--> playing; Stop, and
// disabling the component, end in stopped from any state. A non-looping clip with a known
// clipLength stops by itself once that much playback time has passed. Playback time runs
// in unscaled time and stands still while the listener's pause holds the source.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class AudioSource : public Component {
 public:
  std::string clip;  // clip name, empty for none
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed factor
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // with a clip, starts each time the component becomes active and enabled
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  float minDistance = 1.0f;    // metres within which the sound is at full volume
  float maxDistance = 500.0f;  // metres beyond which it no longer fades
  float spatialBlend = 0.0f;   // 0 flat .. 1 fully positional
  // Seconds of the clip at pitch 1; 0 when unknown, and then a clip plays until stopped.
  float clipLength = 0.0f;

  // Only while active and enabled; restarts a clip that is playing.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Fires a sound that overlaps whatever plays; only while active and enabled.
  void PlayOneShot(const std::string& oneShotClip);
  // Headless runs mix nothing, so the volume scale is accepted and not kept.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale);

  // Playing and not paused by Pause (the listener's pause does not count).
  bool IsPlaying() const { return state_ == State::Playing; }
  // Whether the source is heard now, with the listener's pause and volume applied.
  bool IsAudible() const;
  // volume × the listener's volume (unless ignored), 0 when muted.
  float EffectiveVolume() const;
  // Seconds of the clip played since Play (pitch applied).
  float PlaybackTime() const { return static_cast<float>(time_); }
  int OneShotCount() const { return oneShotCount_; }
  const std::string& LastOneShot() const { return lastOneShot_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  enum class State { Stopped, Playing, Paused };
  bool HeldByListener() const;

  State state_ = State::Stopped;
  double time_ = 0.0;
  int oneShotCount_ = 0;
  std::string lastOneShot_;
};
