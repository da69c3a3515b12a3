#include "apps/redline/game_types.h"

#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "ads/medium_banner.h"
#include "apps/redline/reward_types.h"
#include "core/datasaver.h"
#include "driving/dashboard.h"
#include "driving/kt_game_over_panel.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_horn_button.h"
#include "driving/kt_player_handler.h"
#include "driving/pause_menu.h"
#include "driving/score_popup.h"
#include "menus/game_initializer.h"
#include "menus/scene_changer.h"
#include "menus/screen_fader.h"
#include "platform/engine/reflection.h"
#include "runtime/ui/register_runtime_types.h"
#include "vitals/kt_pedal_button.h"
#include "vitals/nos_controller.h"

namespace {
void RegisterDrivingTypes() {
  TypeRegistry::Register<KT_GamePlayHandler>("KT_GamePlayHandler");
  TypeRegistry::Register<KT_PlayerHandler>("KT_PlayerHandler");
  TypeRegistry::Register<KT_GameOverPanel>("KT_GameOverPanel");
  TypeRegistry::Register<KT_HornButton>("KT_HornButton");
  TypeRegistry::Register<KT_PedalButton>("KT_PedalButton");
  TypeRegistry::Register<nosController>("nosController");
  TypeRegistry::Register<Dashboard>("Dashboard");
  TypeRegistry::Register<PauseMenu>("PauseMenu");
  TypeRegistry::Register<ScorePopup>("ScorePopup");
}
}  // namespace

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
  RegisterDrivingTypes();
  RegisterRewardTypes();
}
