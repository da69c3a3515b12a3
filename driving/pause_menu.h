#pragma once
// PauseMenu: the pause panel of the driving scenes. On the drive controller's OnPaused it
// shows its panel, pauses the audio and stops the clock; on OnResumed it does the reverse.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"

class PauseMenu : public Component {
 public:
  Ref<GameObject> panel;

  void OnEnable() override;
  void OnDisable() override;
  static void describe(TypeBuilder<PauseMenu>& t);

 private:
  void Show(bool paused);
  ListenerId pausedListener_, resumedListener_;
};
