#pragma once
// SceneChanger: the loading screen. Its progress image fills over `loadTime` seconds (the fill
// does not follow the real load), then, 1 s later, the target scene replaces the current one.
// The title loading screen of the boot scene makes the once-per-run start-up app-open
// request (AdsManager::ShowAdMobAppOpenAtStart) at 80 % of the progress; every other
// loading screen shows the large banner while it runs. Callers set `SceneIndex` and activate the loading-screen object.

#include "ads/ads_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

class SceneChanger : public Component {
 public:
  float loadTime = 3.0f;        // seconds from 0 to full progress
  float updateInterval = 0.1f;  // kept for scene data; not consulted
  Ref<Image> loadingImg;
  Ref<Slider> loadingbar;   // scene reference; not driven here
  Ref<Text> loadingText;    // scene reference; not driven here
  float timer = 0.0f;       // seconds since the loading started
  bool isLoading = false;
  int SceneIndex = 0;
  bool titleScene = false;
  Ref<::AdsManager> AdsManager;  // the ad manager, when one exists
  static inline bool adShown = false;  // an app-open ad was requested by a title screen this run

  void OnEnable() override;
  void Start() override;
  void Update() override;
  // Restarts the progress unless it is running.
  void StartFakeLoading();
  // Timed final step: loads the target scene.
  void ActiveNextScene();

  static constexpr float kAppOpenAt = 0.8f;
  static constexpr float kLoadDelay = 1.0f;
  static void describe(TypeBuilder<SceneChanger>& t);
};
