#include "apps/redline/game_types.h"

#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "ads/medium_banner.h"
#include "core/datasaver.h"
#include "menus/game_initializer.h"
#include "menus/scene_changer.h"
#include "menus/screen_fader.h"
#include "platform/engine/reflection.h"
#include "runtime/ui/register_runtime_types.h"

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRuntimeComponentTypes();
  TypeRegistry::Register<DATASAVER>("DATASAVER");
  TypeRegistry::Register<GameInitializer>("GameInitializer");
  TypeRegistry::Register<SceneChanger>("SceneChanger");
  TypeRegistry::Register<ScreenFader>("ScreenFader");
  TypeRegistry::Register<AdsManager>("AdsManager");
  TypeRegistry::Register<KT_AdsController>("KT_AdsController");
  TypeRegistry::Register<mediumBanner>("mediumBanner");
}
