#pragma once
// Plays named states of a fixed length. A state's time counts from the frame after the one
// it was played in, so where in a frame Play is called does not matter; once its length
// has passed (scaled by `speed`), the state ends: stateEnded is raised with its name and
// its end message, if any, is sent to the object (SendMessage). A state plays while the
// component is active and enabled; it waits, not restarts, while it is not.
//
// States: idle --Play(name)--> running(name) --length passed--> ended(name);
// Play from any state restarts with the named state, and the replaced state never ends.

#include <map>
#include <set>
#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };  // game time, or time that ignores the time scale

  std::vector<std::string> stateNames;
  std::vector<float> stateLengths;  // seconds at speed 1, by index of stateNames; missing entries are 0
  // Operation sent to the object when the state of the same index ends; a missing or empty
  // entry falls back to endMessage, and an empty endMessage sends nothing.
  std::vector<std::string> stateEndMessages;
  std::string endMessage;
  float speed = 1.0f;  // negative counts as 0, which holds the state forever
  UpdateMode updateMode = UpdateMode::Normal;
  Event<const std::string&> stateEnded;

  // Starts `name` from its beginning; an unknown name logs a warning and changes nothing.
  void Play(const std::string& stateName);
  bool HasState(const std::string& stateName) const;
  // The state last played (empty before any); it stays current after it has ended.
  const std::string& CurrentState() const { return current_; }
  bool IsPlaying() const { return running_; }
  // Progress of the current state, 0..1 (1 once ended, and for a state of length 0).
  float NormalizedTime() const;

  // Parameters are recorded for the game and tests to read back; no state reacts to them.
  void SetBool(const std::string& param, bool value) { bools_[param] = value; }
  bool GetBool(const std::string& param) const;
  void SetInteger(const std::string& param, int value) { ints_[param] = value; }
  int GetInteger(const std::string& param) const;
  void SetFloat(const std::string& param, float value) { floats_[param] = value; }
  float GetFloat(const std::string& param) const;
  void SetTrigger(const std::string& param) { triggers_.insert(param); }
  void ResetTrigger(const std::string& param) { triggers_.erase(param); }
  bool IsTriggerSet(const std::string& param) const { return triggers_.count(param) != 0; }

  void Update() override;

  static void describe(TypeBuilder<Animator>& t);

 private:
  int IndexOf(const std::string& stateName) const;
  void End();

  std::string current_;
  double elapsed_ = 0.0;  // seconds into the current state, speed applied
  float length_ = 0.0f;
  int playedFrame_ = -1;  // Time::frameCount of the last Play
  bool running_ = false;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::set<std::string> triggers_;
};
