#pragma once
// A particle effect drawn in the user interface. Headless runs keep only whether it plays.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class UIParticle : public Component {
 public:
  bool playOnAwake = true;  // starts each time the component becomes active and enabled

  void Play();
  void Stop();
  // False while stopped and while the component is not active and enabled.
  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  static void describe(TypeBuilder<UIParticle>& t);

 private:
  bool playing_ = false;
  int playCount_ = 0;
};
