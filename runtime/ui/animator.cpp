#include "platform/engine/animator.h"

#include <algorithm>
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace {
// Float frame times summed over a state's length can fall short of it by rounding.
constexpr double kEndTolerance = 1e-5;

template <class Map, class T>
T Lookup(const Map& map, const std::string& name, T fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

int Animator::IndexOf(const std::string& name) const {
  auto it = std::find(stateNames.begin(), stateNames.end(), name);
  return it == stateNames.end() ? -1 : static_cast<int>(it - stateNames.begin());
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

void Animator::Play(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Debug::LogWarning("Animator on \"" + gameObject->name + "\": no state \"" + name + "\"");
    return;
  }
  current_ = name;
  elapsed_ = 0.0;
  length_ = static_cast<size_t>(index) < stateLengths.size() ? std::max(0.0f, stateLengths[index]) : 0.0f;
  running_ = true;
  playedFrame_ = Time::frameCount;
}

float Animator::NormalizedTime() const {
  if (current_.empty()) return 0.0f;
  if (length_ <= 0.0f) return 1.0f;
  return static_cast<float>(std::min(1.0, elapsed_ / length_));
}

void Animator::Update() {
  if (!running_ || playedFrame_ == Time::frameCount) return;
  float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  elapsed_ += static_cast<double>(dt) * std::max(0.0f, speed);
  if (elapsed_ + kEndTolerance >= length_) End();
}

void Animator::End() {
  running_ = false;
  elapsed_ = length_;
  std::string ended = current_;  // listeners may play another state
  int index = IndexOf(ended);
  bool ownMessage = index >= 0 && static_cast<size_t>(index) < stateEndMessages.size() && !stateEndMessages[index].empty();
  std::string message = ownMessage ? stateEndMessages[index] : endMessage;
  Ref<Animator> self(this);
  stateEnded.Invoke(ended);
  if (self && !message.empty()) gameObject->SendMessage(message);
}

bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name, false); }
int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name, 0); }
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.0f); }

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
