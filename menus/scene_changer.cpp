/*
 * Drives a timed loading screen: Start begins the run, Update turns elapsed time into a fill
 * amount, and a full bar schedules ActiveNextScene. The titleScene flag selects one of two paths,
 * either an app-open request and the main menu, or a banner and the scene at SceneIndex. The
 * static adShown is shared by all instances, so a later title screen does not repeat the request.
 */
#include "menus/scene_changer.h"

#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/math.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace {
// The facade of the current scene; during a scene build it may not have registered yet.
KT_AdsController* Facade() {
  if (KT_AdsController* f = KT_AdsController::Instance.Get()) return f;
  return FindObjectOfType<KT_AdsController>();
}
}  // namespace

void SceneChanger::OnEnable() {
  if (KT_AdsController* ads = Facade(); ads && !titleScene) ads->ShowBigBannerAd();
}

void SceneChanger::Start() {
  PlayerPrefs::SetFloat(PrefKeys::MusicVolume, 1.0f);
  if (loadingImg) loadingImg->SetFillAmount(0.0f);
  // A run already begun through StartFakeLoading keeps its timer.
  if (!isLoading) {
    isLoading = true;
    timer = 0.0f;
  }
  // The leading :: is needed because the member AdsManager hides the class of the same name inside
  // this class.
  AdsManager = ::AdsManager::Instance ? ::AdsManager::Instance.Get() : FindObjectOfType<::AdsManager>();
  Debug::Log(std::string("Firstly ") + (adShown ? "True" : "False"));
}

void SceneChanger::Update() {
  if (!isLoading) return;
  timer += Time::deltaTime;
  // With loadTime 3 and timer 1.5 the progress is 0.5. A loadTime of zero or less counts as
  // complete at once, which also avoids dividing by zero.
  float progress = loadTime > 0.0f ? Mathf::Clamp01(timer / loadTime) : 1.0f;
  if (loadingImg) loadingImg->SetFillAmount(progress);
  if (progress >= kAppOpenAt && !adShown && titleScene) {
    // The title screen's app-open request is the once-per-run start-up one: it shows the
    // AdMob app-open ad and sets up the MAX app-open ad for later returns to the app.
    if (AdsManager) AdsManager->ShowAdMobAppOpenAtStart();
    adShown = true;
    Debug::Log("secondly True");
  }
  if (progress >= 1.0f) {
    // Clearing the flag makes later updates return early, so the scene load is scheduled once per
    // run.
    isLoading = false;
    if (KT_AdsController* ads = Facade(); ads && !titleScene) ads->HideBigBannerAd();
    Invoke("ActiveNextScene", kLoadDelay);
  }
}

void SceneChanger::StartFakeLoading() {
  if (isLoading) return;
  isLoading = true;
  timer = 0.0f;
}

void SceneChanger::ActiveNextScene() {
  if (titleScene) SceneManager::LoadScene("MainMenu");
  else SceneManager::LoadScene(SceneIndex);
}

void SceneChanger::describe(TypeBuilder<SceneChanger>& t) {
  using S = SceneChanger;
  t.field("loadTime", &S::loadTime)
      .field("updateInterval", &S::updateInterval)
      .field("loadingImg", &S::loadingImg)
      .field("loadingbar", &S::loadingbar)
      .field("loadingText", &S::loadingText)
      .field("timer", &S::timer)
      .field("isLoading", &S::isLoading)
      .field("SceneIndex", &S::SceneIndex)
      .field("titleScene", &S::titleScene)
      .field("AdsManager", &S::AdsManager)
      .staticField("adShown", &S::adShown)
      .op("StartFakeLoading", &S::StartFakeLoading)
      .op("ActiveNextScene", &S::ActiveNextScene);
}
