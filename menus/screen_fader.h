#pragma once
// ScreenFader: fades a full-screen image in, holds it, and fades it out, to hide a camera cut.
//   None -> FadingIn -> WaitAfterIn -> FadingOut -> None; FadeOut() enters at FadingOut.

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"

enum class FadeState { None = 0, FadingIn = 1, WaitAfterIn = 2, FadingOut = 3 };

class ScreenFader : public Component {
 public:
  Ref<Image> fadeImage;
  float fadeSpeed = 2.0f;  // alpha per second
  FadeState currentState = FadeState::None;
  float waitTimer = 0.0f;  // seconds left to hold at full alpha

  void Start() override;
  void Update() override;
  void FadeIn();
  void FadeOut();
  void FadeInAndOut(float waitTime);
  void SetAlpha(float a);

  static void describe(TypeBuilder<ScreenFader>& t);

 private:
  void Show();
  // Moves alpha towards `target` by one step; true once it is there.
  bool StepAlpha(float target);
};
