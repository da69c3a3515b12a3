/*
 * Fills the type registry with the runtime's component types and the game's, pairing each class
 * listed here with a string name. RegisterAllTypes is the one way in: a process-wide flag lets the
 * first call through, which registers the runtime types, then ten types listed in place, then the
 * driving, menu and open-world groups, and last the reward types. The group functions have no
 * guard of their own and rely on that flag. A new component type for one of these lists needs its
 * header included above and one Register line.
 */
#include "apps/redline/game_types.h"

#include "ads/ads_manager.h"
#include "ads/kt_ads_controller.h"
#include "ads/medium_banner.h"
#include "cameras/camera_rotate.h"
#include "core/cash_popup_to_target.h"
#include "core/cash_update.h"
#include "analytics/fire_base_event.h"
#include "analytics/my_firebase.h"
#include "analytics/solar_engine_init.h"
#include "apps/redline/reward_types.h"
#include "core/datasaver.h"
#include "driving/car_enter_trigger.h"
#include "driving/car_on_off_trigger.h"
#include "driving/check_speed.h"
#include "driving/dashboard.h"
#include "driving/dummy_car.h"
#include "driving/enter_water.h"
#include "driving/kt_game_over_panel.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_horn_button.h"
#include "driving/kt_player_handler.h"
#include "driving/pause_menu.h"
#include "driving/score_popup.h"
#include "menus/de_active_obj.h"
#include "menus/game_initializer.h"
#include "menus/kt_graphics_level.h"
#include "menus/kt_main_menu_handler.h"
#include "menus/menu_handler.h"
#include "menus/save_and_get_player_name.h"
#include "menus/scene_offer.h"
#include "menus/scene_changer.h"
#include "menus/screen_fader.h"
#include "menus/sequential_button_unlocker.h"
#include "platform/engine/reflection.h"
#include "runtime/ui/register_runtime_types.h"
#include "vitals/car_health_manager.h"
#include "vitals/fill_fuelanim.h"
#include "vitals/fuel_panel.h"
#include "vitals/kt_pedal_button.h"
#include "vitals/nos_controller.h"
#include "world/active_path_blocker.h"
#include "world/cull_distance.h"
#include "world/cull_distance_open_world.h"
#include "world/hide_after.h"
#include "world/layer_collision_filter.h"
#include "world/mission_marker_controller.h"
#include "world/mission_particle_env.h"
#include "world/movement.h"

namespace {
// The string is a literal kept apart from the template argument, so renaming a class leaves its
// registered name as it was until the literal is edited too.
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

// The grouping is for the reader and not tied to a scene: CashUpdate and CameraRotate come from
// outside the menus folder, and all groups are registered in the same pass.
void RegisterMenuTypes() {
  TypeRegistry::Register<KT_MainMenuHandler>("KT_MainMenuHandler");
  TypeRegistry::Register<MenuHandler>("MenuHandler");
  TypeRegistry::Register<SaveAndGetPlayerName>("SaveAndGetPlayerName");
  TypeRegistry::Register<DeActiveObj>("DeActiveObj");
  TypeRegistry::Register<SceneOffer>("SceneOffer");
  TypeRegistry::Register<KT_GraphicsLevel>("KT_GraphicsLevel");
  TypeRegistry::Register<SequentialButtonUnlocker>("SequentialButtonUnlocker");
  TypeRegistry::Register<CashUpdate>("CashUpdate");
  TypeRegistry::Register<CashPopupToTarget>("CashPopupToTarget");
  TypeRegistry::Register<CameraRotate>("CameraRotate");
}

// Each string repeats its class name letter for letter, including unusual case such as the small
// first letter of fuelPanel.
void RegisterOpenWorldTypes() {
  TypeRegistry::Register<DummyCar>("DummyCar");
  TypeRegistry::Register<CarEnterTrigger>("CarEnterTrigger");
  TypeRegistry::Register<CarOnOffTrigger>("CarOnOffTrigger");
  TypeRegistry::Register<EnterWater>("EnterWater");
  TypeRegistry::Register<CheckSpeed>("CheckSpeed");
  TypeRegistry::Register<CarHealthManager>("CarHealthManager");
  TypeRegistry::Register<fuelPanel>("fuelPanel");
  TypeRegistry::Register<FillFuelanim>("FillFuelanim");
  TypeRegistry::Register<MissionMarkerController>("MissionMarkerController");
  TypeRegistry::Register<MissionParticleEnv>("MissionParticleEnv");
  TypeRegistry::Register<CullDistance>("CullDistance");
  TypeRegistry::Register<CullDistanceOpenWorld>("CullDistanceOpenWorld");
  TypeRegistry::Register<ActivePathBlocker>("ActivePathBlocker");
  TypeRegistry::Register<Movement>("Movement");
  TypeRegistry::Register<LayerCollisionFilter>("LayerCollisionFilter");
  TypeRegistry::Register<HideAfter>("HideAfter");
}
}  // namespace

// Later calls return at the flag and register nothing. The flag is read and set without a lock, so
// the first call has to finish before another thread makes one.
void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a registration that called back into this function would return at
  // once instead of recursing. An exception thrown further down leaves it set, and a later call
  // would not retry.
  done = true;
  RegisterRuntimeComponentTypes();
  TypeRegistry::Register<DATASAVER>("DATASAVER");
  TypeRegistry::Register<GameInitializer>("GameInitializer");
  TypeRegistry::Register<SceneChanger>("SceneChanger");
  TypeRegistry::Register<ScreenFader>("ScreenFader");
  TypeRegistry::Register<AdsManager>("AdsManager");
  TypeRegistry::Register<KT_AdsController>("KT_AdsController");
  TypeRegistry::Register<mediumBanner>("mediumBanner");
  TypeRegistry::Register<MyFirebase>("MyFirebase");
  TypeRegistry::Register<FireBase_Event>("FireBase_Event");
  TypeRegistry::Register<SolarEngineInit>("SolarEngineInit");
  // Calling one of these helpers from anywhere else would bypass the flag and register its types a
  // second time.
  RegisterDrivingTypes();
  RegisterMenuTypes();
  RegisterOpenWorldTypes();
  RegisterRewardTypes();
}
