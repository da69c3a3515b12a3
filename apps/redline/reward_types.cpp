/*
 * Ties the names of the reward and prompt components to their classes in the type registry, and
 * puts the subsystem's statics back to their starting values. The reset matters when one process
 * plays more than one session, because statics outlive the objects of the session before.
 */
#include "apps/redline/reward_types.h"

#include "menus/promo_ads_remove.h"
#include "menus/rate_us_manager.h"
#include "menus/review_handling.h"
#include "menus/review_manger.h"
#include "menus/update_checker.h"
#include "platform/engine/reflection.h"
#include "rewards/animation_list.h"
#include "rewards/dailybonus.h"
#include "rewards/dot_for_sound.h"
#include "rewards/dot_light.h"
#include "rewards/end_reward_object.h"
#include "rewards/fortune_wheel.h"
#include "rewards/fortune_wheel_config.h"
#include "rewards/point_collider.h"
#include "rewards/reward_panel.h"
#include "rewards/set_sort_order.h"
#include "rewards/spin_manager.h"
#include "rewards/spin_part.h"
#include "rewards/timer_for_spin.h"
#include "rewards/wheel_part.h"

void RegisterRewardTypes() {
  TypeRegistry::Register<Dailybonus>("Dailybonus");
  // The strings repeat the class names letter for letter, lower-case starts included; changing one
  // side alone would leave the name and the class apart.
  TypeRegistry::Register<rewardPanel>("rewardPanel");
  TypeRegistry::Register<SpinManager>("SpinManager");
  TypeRegistry::Register<AnimationList>("AnimationList");
  TypeRegistry::Register<SpinPart>("SpinPart");
  TypeRegistry::Register<PointCollider>("PointCollider");
  TypeRegistry::Register<EndRewardObject>("EndRewardObject");
  TypeRegistry::Register<FortuneWheel>("FortuneWheel");
  TypeRegistry::Register<FortuneWheelConfig>("FortuneWheelConfig");
  TypeRegistry::Register<WheelPart>("WheelPart");
  TypeRegistry::Register<DotForSound>("DotForSound");
  TypeRegistry::Register<DotLight>("DotLight");
  TypeRegistry::Register<SetSortOrder>("SetSortOrder");
  TypeRegistry::Register<TimerForSpin>("TimerForSpin");
  TypeRegistry::Register<UpdateChecker>("UpdateChecker");
  TypeRegistry::Register<rateUsManager>("rateUsManager");
  TypeRegistry::Register<PromoAdsRemove>("PromoAdsRemove");
  TypeRegistry::Register<ReviewHandling>("ReviewHandling");
  TypeRegistry::Register<ReviewManger>("ReviewManger");
}

void ResetRewardStatics() {
  // Emptied so that no reference left by an earlier session is taken for the current object.
  SpinManager::instance = {};
  FortuneWheel::instance = {};
  FortuneWheelConfig::instance = {};
  // RewardPilot reads this flag as a free fortune spin being due, so a leftover true would make it
  // try one at once.
  TimerForSpin::isSpinActivated = false;
  TimerForSpin::nextFreeTurn = TimeSpan(24, 0, 0);
  rateUsManager::instance = {};
  PromoAdsRemove::tempCountForPromotionRateUs = 3;
}
