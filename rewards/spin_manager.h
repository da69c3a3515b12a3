#pragma once
// SpinManager: the main menu's spin wheel panel. The player holds spins in the stored
// "SpinCount": one at the very first start, one per due refill check, one per spin bought
// for 450 cash and one per free-spin prize. A spin slides the strip (AnimationList); the
// tile that last entered the pointer's trigger is the prize, shown in the reward panel;
// collecting grants it and the double grants it a second time.
//
// States: idle with spins (spin control interactable, its tween playing) / idle without
// spins (locked, tween paused, buy and continue shown) --OnClickSpin--> spinning (every
// control in btns locked, back hidden) --strip stops--> prize shown (reward panel, medium
// rectangle 0.75 s later; the end display's animation unlocks the controls)
// --Collect_Reward--> collected (panel closed; buy, continue and back shown).

#include <string>
#include <vector>
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/text.h"
#include "platform/engine/tween.h"
#include "rewards/animation_list.h"
#include "rewards/end_reward_object.h"
#include "rewards/reward_type.h"
#include "rewards/spin_part.h"

class SpinManager : public Component {
 public:
  static constexpr int kSpinPrice = 450;
  static constexpr const char* TIMER_KEY = "TIMER_KEY";

  // The stored instance, or the scene's one found on first use.
  static SpinManager* Instance();
  static inline Ref<SpinManager> instance;

  Ref<GameObject> SpinBtn;
  std::vector<Ref<Button>> btns;  // btns[0] is the spin control
  float resetIntervalHours = 24.0f;
  float checkIntervalSeconds = 60.0f;
  int speed = 2;  // whole laps per spin
  std::vector<int> rewarItem = std::vector<int>(8, 0);  // only its length counts: tiles per lap
  std::vector<std::string> rewardSprites;
  std::vector<std::string> pointSprite;  // [0] unlit, [1] lit
  Ref<Text> rewardPnl_RewTxt;
  std::vector<Ref<GameObject>> RewardPanelImages;  // cash, duck, nitro and free spin, health kit
  Ref<GameObject> particleAnim;
  Ref<GameObject> Rewardpanel;
  Ref<GameObject> NotEnoughCash;
  Ref<GameObject> BuySpinbtn;
  Ref<GameObject> continueBtn;
  Ref<GameObject> Backbtn;
  Ref<GameObject> fREESpin;
  Ref<AnimationList> listAnim;
  std::string pointHitSound;
  Ref<Text> timeRemainingText;
  Ref<Text> SpinCount;

  float unitXSize = 7.5f;
  std::vector<Ref<AudioSource>> audSource;
  Ref<SpinPart> currentReward;
  RewardType Current_rewardtype = RewardType::Coin;
  int reward_amount = 0;
  Ref<EndRewardObject> RewardObj;
  DateTime timeStamp;  // MinValue until ActivateFreeSpin runs

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnClickSpin();
  void Collect_Reward();
  void AfterAdDoubleRew();
  void BuySpin(bool cash);
  void OnClickdoubleReward() {}
  void ShowMedBan();
  void HideMedBan();
  void PauseAnim();
  void ResumeAnim();
  void SetActive(bool v);
  void ActivateFreeSpin();
  void RewardPlayer();
  void HitStart(Image* sp);
  void HitEnd(Image* sp);
  void CheckForRewtYP();
  void ResetSpin();
  void ResetSpins();
  void UpdatespinCount(bool CheckBtns);
  void UpdateSpinButtonAnimState();
  void spinning(bool v);
  bool IsSpinning() const;
  void ActiveRewardPanel(const std::string& type);
  void DisableRewardItemBg();
  void PlayHitClip();
  void SetupSpinWheel();
  void CheckForSpinReset();
  void Reset();
  void SaveResetTime();
  std::string GetTimeRemainingUntilNextSpin() const;
  void UpdateTimeRemainingText();
  // A rewarded ad whose reward runs AfterAdDoubleRew once.
  void DoubleAfterAd();

  static void describe(TypeBuilder<SpinManager>& t);

 private:
  static constexpr int kSoundSources = 5;
  // Hours since the last refill, or a negative value when there is none to read.
  double HoursSinceReset() const;
  void StartTimers();
  Routine RefillChecks();
  Routine RemainingTextTicks();
  void LoadResetTime();

  Tween buttonPulse_;  // the spin control's tween
  RoutineId refillTimer_, textTimer_;
  bool timersBegun_ = false;
  bool textTimerOn_ = false;
  // "LastSpinResetTime" as read when the panel opened and as this panel last wrote it.
  bool hasResetTime_ = false;
  DateTime resetTime_;
  char remainingText_[64] = {};
};
