#pragma once
// FortuneWheel: the lamp-lit prize wheel. A spin turns the wheel through whole turns plus
// a random number of sector steps (never the same count twice in a row) along the config's
// curve, while three lamp chasers run and the pins tick against the pointer. The sector
// whose trigger last touched the pointer is the prize; after 2.5 s of particles (the cash
// readout counts up meanwhile) it is paid into the stored "Currency" and the reward panel
// offers the double, or try again for a duck.
//
// States: idle (lamps blink, spin control interactable) --spin--> spinning (control locked,
// back hidden, decline shown) --wheel rests--> won (particles, count-up) --2.5 s--> reward
// panel (prize paid; double or try again offered).

#include <string>
#include <vector>
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "rewards/dot_light.h"
#include "rewards/lamp_show.h"
#include "rewards/timer_for_spin.h"

class FortuneWheel : public Component {
 public:
  static FortuneWheel* Instance();
  static inline Ref<FortuneWheel> instance;

  Ref<Button> spinButton;
  Ref<Text> coinsText;
  Ref<Text> selectedText;
  Ref<Image> Selectedimage;
  Ref<Image> RewImage;
  Ref<Text> RewText;
  Ref<TimerForSpin> timer4Spin;
  Ref<Transform> wheelToRotate;
  Ref<Transform> wheelPartsParent;
  Ref<Transform> lightsParent;
  Ref<GameObject> winParticles;
  Ref<GameObject> Ad;
  Ref<GameObject> BackBtn;
  Ref<GameObject> RewPanel;
  Ref<GameObject> RewardBtn;
  Ref<GameObject> NothanksBtn;
  Ref<GameObject> TryAgainBtn;
  Ref<Text> remainigs;
  std::string GameCurrencyPlayerPref = "COINS_COUNT";

  int selectReward = 0;
  int cost = 0;
  std::vector<Ref<AudioSource>> audSource;
  std::vector<Ref<DotLight>> lightObjs;
  std::vector<std::string> dots{"", ""};
  bool spinning = false;
  float anglePerReward = 0.0f;
  int count = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  int SelectedReward() const { return selectReward; }
  void SetSelectedReward(int v);
  int Coins() const { return coins_; }
  void SetCoins(int value);

  void onClickSpinNow();
  void SpinAfterAd();
  void Spin1();
  void StartSpin();
  void TryAgain() { TryAgainAD(); }
  void TryAgainAD();
  void _2xReward() { _2xRewardAfterAd(); }
  void _2xRewardAfterAd();
  // A rewarded ad whose reward runs _2xRewardAfterAd once.
  void DoubleAfterAd();
  void OffRewPanel() { RewShowOff(); }
  void RewShowOff();
  void ChangeAdStatus();
  void PlayHitClip();
  void HitStart(Image* sp) { PlayHitClip(); }
  int RandomNumberRange();
  void GivePrize();
  void RewShow();
  void RewardCheck();
  void AnimateWheel(bool playAnim);
  int rewardCount() const;
  int lightCount() const { return static_cast<int>(lightObjs.size()); }
  // The wheel's turn about z, 0..360 degrees.
  float WheelAngle() const;

  Routine RotateWheel(float time, float maxAngle);
  Routine ShowHideParticles();
  Routine CountUp(Ref<Text> label, int target, int start);

  static void describe(TypeBuilder<FortuneWheel>& t);

 private:
  static constexpr int kSoundSources = 5;
  void SetLamp(int index, const std::string& sprite);
  void SetLampsAll(const std::string& sprite);
  LampShow lamps_;  // the idle blinks or the spinning chasers
  int coins_ = 0;
  char remaining_[48] = {};
};
