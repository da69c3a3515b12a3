#include "apps/redline/game_statics.h"

#include "ads/ads_manager.h"
#include "ads/editor_logger.h"
#include "ads/kt_ads_controller.h"
#include "ads/medium_banner.h"
#include "core/datasaver.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "menus/scene_changer.h"
#include "vitals/nos_controller.h"

namespace {
void ResetWalletStatics() {
  DATASAVER::instance = {};
  for (Event<>* e : {&DATASAVER::allCashUpdate, &DATASAVER::allBountyUpdate, &DATASAVER::PolicekilledUpdate,
                     &DATASAVER::CivilianKilledUpdate, &DATASAVER::TotalDrive, &DATASAVER::MissionPlayedevent,
                     &DATASAVER::GangsterKilledEvent, &DATASAVER::DriftScoreEvent, &DATASAVER::DestroypoliceCarEvent,
                     &DATASAVER::PurchaseTwoCarEvent, &DATASAVER::MissionCompletedevent, &DATASAVER::EnterBikeEvent})
    e->Clear();
}

void ResetDrivingStatics() {
  KT_GamePlayHandler::ResetStatics();
  KT_PlayerHandler::OnPlayerSpawned.Clear();
  KT_PlayerHandler::OnNearMiss.Clear();
  KT_PlayerHandler::OnPlayerDied.Clear();
  nosController::instance = {};
}

void ResetAdStatics() {
  AdsManager::Instance = {};
  AdsManager::NotifyReward = {};
  AdsManager::BindingRewards = 0;
  KT_AdsController::Instance = {};
  mediumBanner::Instance = {};
  EditorLogger::IsLoggingEnabled = true;
}
}  // namespace

void ResetGameStatics() {
  ResetWalletStatics();
  ResetDrivingStatics();
  ResetAdStatics();
  SceneChanger::adShown = false;
}
