/*
 * Runs a fade as a small state machine: the public calls set a state and a starting alpha, and
 * Update then moves the alpha a little each frame. The image's object is switched on when a fade
 * begins and off when its fade-out ends.
 */
#include "menus/screen_fader.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

void ScreenFader::Start() {
  if (!fadeImage) {
    Debug::LogError("Fade image not assigned!");
    SetEnabled(false);
    return;
  }
  fadeImage->gameObject->SetActive(false);
  SetAlpha(0.0f);
}

void ScreenFader::SetAlpha(float a) {
  if (fadeImage) fadeImage->color.a = a;
}

void ScreenFader::Show() {
  if (fadeImage) fadeImage->gameObject->SetActive(true);
}

void ScreenFader::FadeIn() {
  Show();
  // waitTimer is not set here, so at its default of 0 the fade-out begins one update after full
  // alpha is reached.
  currentState = FadeState::FadingIn;
  SetAlpha(0.0f);
}

void ScreenFader::FadeOut() {
  Show();
  currentState = FadeState::FadingOut;
  SetAlpha(1.0f);
}

void ScreenFader::FadeInAndOut(float waitTime) {
  Show();
  waitTimer = waitTime;
  currentState = FadeState::FadingIn;
  SetAlpha(0.0f);
}

bool ScreenFader::StepAlpha(float target) {
  // Reporting the target as reached lets the states run on to None when there is no image.
  if (!fadeImage) return true;
  float step = fadeSpeed * Time::deltaTime;
  float& a = fadeImage->color.a;
  // The last step lands exactly on the target, which the equality test below relies on. At speed 2
  // and a 0.1 s frame the step is 0.2, so 0.5 becomes 0.7, while 0.9 becomes 1 and not 1.1.
  a = std::fabs(target - a) <= step ? target : a + (target > a ? step : -step);
  return a == target;
}

void ScreenFader::Update() {
  switch (currentState) {
    case FadeState::None: break;
    case FadeState::FadingIn:
      if (StepAlpha(1.0f)) currentState = FadeState::WaitAfterIn;
      break;
    case FadeState::WaitAfterIn:
      waitTimer -= Time::deltaTime;
      if (waitTimer <= 0.0f) currentState = FadeState::FadingOut;
      break;
    case FadeState::FadingOut:
      if (StepAlpha(0.0f)) {
        if (fadeImage) fadeImage->gameObject->SetActive(false);
        currentState = FadeState::None;
      }
      break;
  }
}

void ScreenFader::describe(TypeBuilder<ScreenFader>& t) {
  using S = ScreenFader;
  t.field("fadeImage", &S::fadeImage)
      .field("fadeSpeed", &S::fadeSpeed)
      .field("currentState", &S::currentState, {"None", "FadingIn", "WaitAfterIn", "FadingOut"})
      .field("waitTimer", &S::waitTimer)
      .op("FadeIn", &S::FadeIn)
      .op("FadeOut", &S::FadeOut)
      .op("FadeInAndOut", &S::FadeInAndOut)
      .op("SetAlpha", &S::SetAlpha);
}
