/*
 * Models playback as a small state machine with a clock, without producing sound here. Play,
 * Pause, UnPause and Stop move state_ between Stopped, Playing and Paused, and Update advances
 * time_ until the clip loops or stops. The listener's pause freezes that clock without changing
 * state_, so playback resumes by itself once it lifts.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>
#include <cmath>
#include "platform/engine/audio_listener.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace {
// Float frame times summed over a clip's length can fall short of it by rounding.
constexpr double kEndTolerance = 1e-5;
}  // namespace

// Calling this during playback restarts the clip from zero; on an inactive or disabled source it
// does nothing.
void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  state_ = State::Playing;
  time_ = 0.0;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  time_ = 0.0;
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) { PlayOneShot(oneShotClip, 1.0f); }

// Leaves state_ and time_ alone, so a one-shot never interrupts or restarts the main clip.
void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!IsActiveAndEnabled()) return;
  ++oneShotCount_;
  lastOneShot_ = oneShotClip;
}

bool AudioSource::HeldByListener() const { return AudioListener::pause && !ignoreListenerPause; }

bool AudioSource::IsAudible() const { return IsPlaying() && !HeldByListener() && EffectiveVolume() > 0.0f; }

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.0f;
  // Both factors are clamped first: a volume of 0.5 under a listener volume of 2 gives 0.5, not 1.
  float master = ignoreListenerVolume ? 1.0f : Mathf::Clamp01(AudioListener::volume);
  return Mathf::Clamp01(volume) * master;
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (state_ != State::Playing || HeldByListener()) return;
  // Unscaled time keeps sound running while timeScale is 0, and a negative pitch still moves time_
  // forward.
  time_ += static_cast<double>(Time::unscaledDeltaTime) * static_cast<double>(std::fabs(pitch));
  // A clip without a positive length has no known end and plays until stopped.
  if (clipLength <= 0.0f || time_ + kEndTolerance < static_cast<double>(clipLength)) return;
  // Dropping whole lengths keeps the overshoot: 5.5 s into a 2 s clip becomes 1.5. At 1.999995 the
  // tolerance counts one full length, and max turns the tiny negative result into 0.
  if (loop)
    time_ = std::max(0.0, time_ - static_cast<double>(clipLength) * std::floor((time_ + kEndTolerance) / static_cast<double>(clipLength)));
  else
    Stop();
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("clipLength", &AudioSource::clipLength)
      .property("isPlaying", &AudioSource::IsPlaying)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("Pause", &AudioSource::Pause)
      .op("UnPause", &AudioSource::UnPause)
      .op("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
}
