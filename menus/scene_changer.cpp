#include "menus/scene_changer.h"

#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/math.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace {
// The ad services are reached by their described operations, so a build without them (or a
// scene without a facade) simply skips the call.
Component* FirstLive(std::string_view typeName) {
  for (Component* c : LiveComponents())
    if (c && c->TypeName() == typeName && c->gameObject->activeInHierarchy()) return c;
  return nullptr;
}

void CallOperation(Component* target, std::string_view operation) {
  if (!target || !target->Type()) return;
  if (const OperationInfo* op = target->Type()->FindOperation(operation); op && op->params.empty()) op->invoke(target, {});
}
}  // namespace

void SceneChanger::OnEnable() {
  if (!titleScene) CallOperation(FirstLive("KT_AdsController"), "ShowBigBannerAd");
}

void SceneChanger::Start() {
  PlayerPrefs::SetFloat(PrefKeys::MusicVolume, 1.0f);
  if (loadingImg) loadingImg->SetFillAmount(0.0f);
  if (!isLoading) {
    isLoading = true;
    timer = 0.0f;
  }
  AdsManager = FirstLive("AdsManager");
  Debug::Log(std::string("Firstly ") + (adShown ? "True" : "False"));
}

void SceneChanger::Update() {
  if (!isLoading) return;
  timer += Time::deltaTime;
  float progress = loadTime > 0.0f ? Mathf::Clamp01(timer / loadTime) : 1.0f;
  if (loadingImg) loadingImg->SetFillAmount(progress);
  if (progress >= kAppOpenAt && !adShown && titleScene) {
    CallOperation(AdsManager.Get(), "ShowAdMobAppOpen");
    adShown = true;
    Debug::Log("secondly True");
  }
  if (progress >= 1.0f) {
    isLoading = false;
    if (!titleScene) CallOperation(FirstLive("KT_AdsController"), "HideBigBannerAd");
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
