/*
 * Runs through the game's statics group by group: event listeners first, then instances, ad and
 * analytics statics, and last the flag and reward statics.
 */
#include "apps/redline/game_statics.h"

#include "ads/ads_manager.h"
#include "ads/editor_logger.h"
#include "ads/kt_ads_controller.h"
#include "ads/medium_banner.h"
#include "analytics/fire_base_event.h"
#include "analytics/my_firebase.h"
#include "apps/redline/game_static_events.h"
#include "apps/redline/reward_types.h"
#include "core/datasaver.h"
#include "driving/kt_game_play_handler.h"
#include "menus/scene_changer.h"
#include "vitals/car_health_manager.h"
#include "vitals/nos_controller.h"

namespace {
// Unlike the events, instances are not gathered in a table, so a new static instance needs its own
// line here.
void ResetInstances() {
  DATASAVER::instance = {};
  KT_GamePlayHandler::ResetInstance();
  nosController::instance = {};
  CarHealthManager::instance = {};
}

void ResetAdStatics() {
  AdsManager::Instance = {};
  AdsManager::NotifyReward = {};
  AdsManager::BindingRewards = 0;
  KT_AdsController::Instance = {};
  mediumBanner::Instance = {};
  MyFirebase::Instance = {};
  FireBase_Event::instance = {};
  // This flag starts out true, unlike the empty or zero values above.
  EditorLogger::IsLoggingEnabled = true;
}
}  // namespace

void ResetGameStatics() {
  for (const GameStaticEvent& e : GameStaticEvents()) e.clear();
  ResetInstances();
  ResetAdStatics();
  SceneChanger::adShown = false;
  ResetRewardStatics();
}
