/*
 * Plays named states as timers: a state has a length and an end, and no values are animated here.
 * Play starts the clock, Update adds frame time to it, and End reports the finished state to the
 * listeners and then by message to the game object. The state names, lengths and end messages are
 * parallel lists joined by index.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace {
// Float frame times summed over a state's length can fall short of it by rounding.
constexpr double kEndTolerance = 1e-5;

// A parameter that was never set reads as the fallback, without an error.
template <class Map, class T>
T Lookup(const Map& map, const std::string& name, T fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

int Animator::IndexOf(const std::string& stateName) const {
  // The first match wins, so a later state of the same name cannot be played.
  auto it = std::find(stateNames.begin(), stateNames.end(), stateName);
  return it == stateNames.end() ? -1 : static_cast<int>(it - stateNames.begin());
}

bool Animator::HasState(const std::string& stateName) const { return IndexOf(stateName) >= 0; }

void Animator::Play(const std::string& stateName) {
  int index = IndexOf(stateName);
  if (index < 0) {
    Debug::LogWarning("Animator on \"" + gameObject->name + "\": no state \"" + stateName + "\"");
    return;
  }
  current_ = stateName;
  elapsed_ = 0.0;
  // A missing or negative length counts as 0, and such a state ends at the first Update in a later
  // frame.
  length_ = static_cast<size_t>(index) < stateLengths.size() ? std::max(0.0f, stateLengths[static_cast<size_t>(index)]) : 0.0f;
  running_ = true;
  // Update skips this frame, because its delta time passed before the state began.
  playedFrame_ = Time::frameCount;
}

float Animator::NormalizedTime() const {
  if (current_.empty()) return 0.0f;
  // Avoids dividing by zero; a state without length counts as finished.
  if (length_ <= 0.0f) return 1.0f;
  return static_cast<float>(std::min(1.0, elapsed_ / static_cast<double>(length_)));
}

void Animator::Update() {
  if (!running_ || playedFrame_ == Time::frameCount) return;
  float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  // A negative speed counts as 0: time stands still rather than running back.
  elapsed_ += static_cast<double>(dt) * static_cast<double>(std::max(0.0f, speed));
  if (elapsed_ + kEndTolerance >= static_cast<double>(length_)) End();
}

void Animator::End() {
  // Cleared before the listeners run, so a Play called by one of them stays in force.
  running_ = false;
  elapsed_ = length_;
  std::string ended = current_;  // listeners may play another state
  int index = IndexOf(ended);
  // The state's own message replaces endMessage; an empty one falls back to it.
  bool ownMessage = index >= 0 && static_cast<size_t>(index) < stateEndMessages.size() && !stateEndMessages[static_cast<size_t>(index)].empty();
  std::string message = ownMessage ? stateEndMessages[static_cast<size_t>(index)] : endMessage;
  // A listener may destroy this component, so gameObject is used only if it still exists.
  Ref<Animator> self(this);
  stateEnded.Invoke(ended);
  if (self && !message.empty()) gameObject->SendMessage(message);
}

bool Animator::GetBool(const std::string& param) const { return Lookup(bools_, param, false); }
int Animator::GetInteger(const std::string& param) const { return Lookup(ints_, param, 0); }
float Animator::GetFloat(const std::string& param) const { return Lookup(floats_, param, 0.0f); }

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("stateNames", &Animator::stateNames)
      .field("stateLengths", &Animator::stateLengths)
      .field("stateEndMessages", &Animator::stateEndMessages)
      .field("endMessage", &Animator::endMessage)
      .field("speed", &Animator::speed)
      .field("updateMode", &Animator::updateMode, {"Normal", "UnscaledTime"})
      .property("currentState", &Animator::CurrentState)
      .property("isPlaying", &Animator::IsPlaying)
      .op("Play", &Animator::Play)
      .op("SetBool", &Animator::SetBool)
      .op("SetInteger", &Animator::SetInteger)
      .op("SetFloat", &Animator::SetFloat)
      .op("SetTrigger", &Animator::SetTrigger)
      .op("ResetTrigger", &Animator::ResetTrigger);
}
