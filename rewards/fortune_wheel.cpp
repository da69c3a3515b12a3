/*
 * Runs a prize wheel from the click to the payout. onClickSpinNow leads through Spin1 to
 * StartSpin, which picks the resting angle and starts RotateWheel; that routine turns the wheel,
 * counts the cash readout up and ends in GivePrize, which pays and opens the reward panel. From
 * there _2xRewardAfterAd pays a second share, or TryAgainAD spins again. selectReward names the
 * sector to pay, and the balances live in the stored Currency and SpinAvail. AnimateWheel stops
 * all routines, so it has to run before a new one starts.
 */
#include "rewards/fortune_wheel.h"

#include <cmath>
#include <cstdio>
#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "rewards/fortune_wheel_config.h"
#include "rewards/reward_ads.h"
#include "rewards/spin_curve.h"

namespace {
constexpr float kParticleSeconds = 2.5f;
constexpr float kCountUpSeconds = 1.5f;
constexpr int kMaxSteps = 10;  // step counts drawn from 0..10

void Show(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
// A missing config or a sector outside the prize list is worth 0, so callers can add the result
// unchecked.
int Prize(int sector) {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  if (!config || sector < 0 || sector >= static_cast<int>(config->prizes.size())) return 0;
  return config->prizes[static_cast<size_t>(sector)];
}
// A missing key counts as 0, and a negative amount spends.
void AddStored(const char* key, int amount) { PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + amount); }
}  // namespace

// The search runs only while no instance is held, so callers need not wait for Awake. The result
// can be null and has to be tested.
FortuneWheel* FortuneWheel::Instance() {
  if (!instance) instance = FindObjectOfType<FortuneWheel>(true);
  return instance.Get();
}

int FortuneWheel::rewardCount() const {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  return config ? static_cast<int>(config->prizes.size()) : 0;
}

void FortuneWheel::Awake() {
  if (!instance) instance = this;
  // Both sprites are needed, because index 0 is drawn for an unlit lamp and index 1 for a lit one;
  // a shorter list leaves dots as it was.
  if (FortuneWheelConfig* config = FortuneWheelConfig::Instance(); config && config->illuminatiDots.size() >= 2)
    dots = {config->illuminatiDots[0], config->illuminatiDots[1]};
  if (timer4Spin) {
    timer4Spin->gameObject->SetActive(true);
    if (timer4Spin->timerText) timer4Spin->timerText->gameObject->SetActive(PlayerPrefs::GetInt(PrefKeys::FirstTime, 0) != 0);
  }
  if (spinButton) {
    Ref<FortuneWheel> self(this);
    spinButton->onClick.Add([self] {
      if (self) self->onClickSpinNow();
    });
    spinButton->interactable = true;
  }
  spinning = false;
  int sectors = rewardCount();
  // This is an integer division: 8 sectors give 45 degrees exactly, while 7 give 51 and leave 3
  // degrees over. No sectors gives 0 instead of dividing by zero.
  anglePerReward = sectors > 0 ? static_cast<float>(360 / sectors) : 0.0f;
  lightObjs.clear();
  if (lightsParent)
    for (DotLight* lamp : lightsParent->gameObject->GetComponentsInChildren<DotLight>(true)) lightObjs.emplace_back(lamp);
  // Several sources let ticks overlap, since PlayHitClip gives each hit to a source that is not
  // playing.
  for (int i = 0; i < kSoundSources; ++i) {
    auto* source = gameObject->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    audSource.emplace_back(source);
  }
  // This comes after dots and lightObjs are filled, because it writes the unlit sprite to the
  // lamps.
  AnimateWheel(true);
}

void FortuneWheel::OnEnable() {
  ChangeAdStatus();
  if (coinsText) coinsText->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::Currency, 0));
}

void FortuneWheel::SetSelectedReward(int v) {
  int sectors = rewardCount();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 8
  // sectors, 12 becomes 7 and -1 becomes 0; with none the result is 0.
  selectReward = std::clamp(v, 0, std::max(0, sectors - 1));
  // At rest only the index is stored and the label cleared; the picture keeps its last sprite,
  // which RewShow copies to the reward panel.
  if (!spinning) {
    if (selectedText) selectedText->text.clear();
    return;
  }
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  if (Selectedimage && config && selectReward < static_cast<int>(config->AllReward.size()))
    Selectedimage->sprite = config->AllReward[static_cast<size_t>(selectReward)];
  if (selectedText)
    selectedText->text = selectReward == 1 || selectReward == 5 ? std::string("Free Spin")
                                                                : FortuneWheelConfig::GetValueFormated(Prize(selectReward));
}

// Changes the readout and coins_ only; the stored Currency, which payouts use, is untouched.
void FortuneWheel::SetCoins(int value) {
  coins_ = value;
  if (coinsText) coinsText->text = FortuneWheelConfig::GetValueFormated(value);
}

void FortuneWheel::onClickSpinNow() {
  // Shown again for each spin because _2xRewardAfterAd hides it. The back button stays hidden
  // until GivePrize.
  Show(NothanksBtn, true);
  Show(BackBtn, false);
  if (PlayerPrefs::GetInt(PrefKeys::SpinAvail, 0) < 1) {
    Spin1();
  } else {
    AddStored(PrefKeys::SpinAvail, -1);
    SpinAfterAd();
  }
}

void FortuneWheel::SpinAfterAd() {
  if (PlayerPrefs::GetInt(PrefKeys::Currency, 0) >= cost || TimerForSpin::isSpinActivated) Spin1();
}

void FortuneWheel::Spin1() {
  // Clearing the flag uses up the activation, so it lets a single spin through SpinAfterAd.
  TimerForSpin::isSpinActivated = false;
  if (spinButton) spinButton->interactable = false;
  StartSpin();
  if (timer4Spin && timer4Spin->timerText) timer4Spin->timerText->gameObject->SetActive(true);
}

int FortuneWheel::RandomNumberRange() {
  // With nothing stored the last value reads as 0, so the very first draw falls in 1..10.
  int last = PlayerPrefs::GetInt(PrefKeys::RadomValue, 0);
  int a = Random::Range(0, kMaxSteps + 1);
  while (a == last) a = Random::Range(0, kMaxSteps + 1);
  PlayerPrefs::SetInt(PrefKeys::RadomValue, a);
  return a;
}

void FortuneWheel::StartSpin() {
  if (spinning) return;
  int a = RandomNumberRange();
  // AnimateWheel stops every routine, so calling it after StartRoutine would end the new spin.
  AnimateWheel(false);
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  float turns = config ? static_cast<float>(config->speedMultiplier) : 1.0f;
  float time = config ? static_cast<float>(config->duration) : 5.0f;
  // With 45 degrees per sector, 3 steps and 2 turns, the target is 135 + 720 = 855 degrees, which
  // rests at 135.
  StartRoutine(RotateWheel(time, anglePerReward * static_cast<float>(a) + turns * 360.0f));
}

float FortuneWheel::WheelAngle() const {
  if (!wheelToRotate) return 0.0f;
  float z = wheelToRotate->LocalEulerAngles().z;
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line turns it into 270.
  z = std::fmod(z, 360.0f);
  return z < 0.0f ? z + 360.0f : z;
}

Routine FortuneWheel::RotateWheel(float time, float maxAngle) {
  spinning = true;
  float start = WheelAngle();
  // maxAngle is an absolute target, so the start is taken off: from 45 to 855 the wheel turns 810
  // degrees, and where it rests does not depend on where it began.
  float delta = maxAngle - start;
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  Ease curve = config ? config->animationCurve : Ease::OutCubic;
  float t = 0.0f;
  while (t < time) {
    float angle = start + delta * SpinCurve(curve, t / time);
    if (wheelToRotate) wheelToRotate->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    t += Time::deltaTime;
    co_await NextFrame();
  }
  // The loop ends once t reaches time without drawing that last point, so the exact resting angle
  // is set here.
  if (wheelToRotate) wheelToRotate->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, start + delta));
  // The particles and the count-up run side by side in this same sequence, so resting
  // makes no new one.
  Show(winParticles, true);
  int cash = PlayerPrefs::GetInt(PrefKeys::Currency, 0);
  // The sector is read only after the wheel rests, because selectReward can change during the
  // turn. The count-up is display only; GivePrize does the paying.
  int target = cash + Prize(selectReward);
  if (coinsText) coinsText->text = FortuneWheelConfig::GetValueFormated(cash);
  float shown = 0.0f;
  while (shown < kParticleSeconds) {
    co_await NextFrame();
    shown += Time::deltaTime;
    float counted = std::min(shown / kCountUpSeconds, 1.0f);
    // From 2000 with a prize of 500, the readout shows 2250 after 0.75 s and 2500 at 1.5 s, then
    // holds until the particles end. Doubles keep large balances exact where a float would round
    // them.
    double value = static_cast<double>(cash) + static_cast<double>(target - cash) * static_cast<double>(counted);
    if (coinsText) coinsText->text = FortuneWheelConfig::GetValueFormated(static_cast<int>(std::trunc(value)));
  }
  Show(winParticles, false);
  // GivePrize stops all routines, this one included, so it has to stay the last step.
  GivePrize();
}

Routine FortuneWheel::ShowHideParticles() {
  Show(winParticles, true);
  co_await Seconds(kParticleSeconds);
  Show(winParticles, false);
  GivePrize();
}

// The label is taken by value so that the routine holds its own Ref across its suspensions.
Routine FortuneWheel::CountUp(Ref<Text> label, int target, int start) {
  if (label) label->text = std::to_string(start);
  float t = 0.0f;
  while (t < kCountUpSeconds) {
    co_await NextFrame();
    t += Time::deltaTime;
    double value = static_cast<double>(start) + static_cast<double>(target - start) * static_cast<double>(std::min(t / kCountUpSeconds, 1.0f));
    if (label) label->text = FortuneWheelConfig::GetValueFormated(static_cast<int>(std::trunc(value)));
  }
  if (label) label->text = FortuneWheelConfig::GetValueFormated(target);
}

void FortuneWheel::GivePrize() {
  AnimateWheel(true);
  spinning = false;
  // The spin is added before ChangeAdStatus below, so the remaining count already includes it.
  if (selectReward == 1 || selectReward == 5) AddStored(PrefKeys::SpinAvail, 1);
  AddStored(PrefKeys::Currency, Prize(selectReward));
  RewShow();
  // The button is released only after the payout, so a click cannot start a new spin before the
  // prize is stored.
  if (spinButton) spinButton->interactable = true;
  ChangeAdStatus();
  Show(BackBtn, true);
}

void FortuneWheel::RewShow() {
  if (RewImage && Selectedimage) RewImage->sprite = Selectedimage->sprite;
  RewardCheck();
  Show(RewPanel, true);
}

namespace {
struct SectorRow {
  const char* text;
  bool offersDouble;
  const char* doubleText;
  const char* doubleKey;  // null: nothing more
  int doubleAmount;
};
// doubleAmount is the second share only: sector 0 shows 2000 but adds 1000, as GivePrize has
// already paid the first. The texts are fixed here while that first share comes from the config's
// prizes, so the two lists must be kept in step.
constexpr SectorRow kSectors[8] = {
    {"1000", true, "2000", PrefKeys::Currency, 1000}, {"FREE SPIN", true, "2X SPIN", PrefKeys::SpinAvail, 1},
    {"500", true, "1000", PrefKeys::Currency, 500},   {"DUCK", false, "DUCK", nullptr, 0},
    {"3000", true, "6000", PrefKeys::Currency, 3000}, {"Free Spin", true, "2X SPIN", PrefKeys::SpinAvail, 1},
    {"2000", true, "4000", PrefKeys::Currency, 2000}, {"DUCK", false, "DUCK", nullptr, 0},
};
}  // namespace

void FortuneWheel::RewardCheck() {
  Debug::Log("Rew" + std::to_string(selectReward));
  // The table has eight rows; for a higher sector the panel keeps its earlier text and buttons.
  if (selectReward < 0 || selectReward > 7) return;
  const SectorRow& row = kSectors[selectReward];
  Show(RewardBtn, row.offersDouble);
  Show(TryAgainBtn, !row.offersDouble);
  if (RewText) RewText->text = row.text;
}

void FortuneWheel::_2xRewardAfterAd() {
  Debug::Log("Rew" + std::to_string(selectReward));
  if (selectReward >= 0 && selectReward <= 7) {
    const SectorRow& row = kSectors[selectReward];
    if (RewText) RewText->text = row.doubleText;
    // A duck row has no key, so nothing is added.
    if (row.doubleKey) AddStored(row.doubleKey, row.doubleAmount);
  }
  ChangeAdStatus();
  Show(RewardBtn, false);
  Show(NothanksBtn, false);
  // The method is found by its name, so renaming RewShowOff means changing this string too.
  Invoke("RewShowOff", 1.0f);
  // The reset comes after the payment, since an earlier one would pay the row of sector 0.
  SetSelectedReward(0);
}

void FortuneWheel::DoubleAfterAd() {
  // The ad answers later, so the callback holds a Ref and tests it instead of relying on a bare
  // this.
  Ref<FortuneWheel> self(this);
  reward_ads::Rewarded([self] {
    if (self) self->_2xRewardAfterAd();
  });
}

void FortuneWheel::TryAgainAD() {
  RewShowOff();
  // The added spin is the one onClickSpinNow then spends: a stored 2 becomes 3 and goes back to 2.
  AddStored(PrefKeys::SpinAvail, 1);
  ChangeAdStatus();
  onClickSpinNow();
}

void FortuneWheel::RewShowOff() {
  SetSelectedReward(0);
  Show(RewPanel, false);
}

void FortuneWheel::ChangeAdStatus() {
  int held = PlayerPrefs::GetInt(PrefKeys::SpinAvail, 0);
  if (remainigs) {
    std::snprintf(remaining_, sizeof remaining_, "Remaining Spins :%d", held);
    remainigs->text.assign(remaining_);
  }
  Show(Ad, held < 1);
}

void FortuneWheel::PlayHitClip() {
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // Takes the first source that is not playing; when all are busy the tick is dropped.
  for (const auto& ref : audSource) {
    AudioSource* source = ref.Get();
    if (!source || source->IsPlaying()) continue;
    if (config) source->clip = config->tingSound;
    source->Play();
    return;
  }
}

void FortuneWheel::SetLamp(int index, const std::string& sprite) {
  if (index < 0 || index >= lightCount()) return;
  if (DotLight* lamp = lightObjs[static_cast<size_t>(index)].Get(); lamp && lamp->spRend) lamp->spRend->sprite = sprite;
}

void FortuneWheel::SetLampsAll(const std::string& sprite) {
  for (int i = 0; i < lightCount(); ++i) SetLamp(i, sprite);
}

void FortuneWheel::AnimateWheel(bool playAnim) {
  StopAllRoutines();
  SetLampsAll(dots[0]);
  lamps_.Start(playAnim ? LampShow::Mode::Idle : LampShow::Mode::Spinning);
}

void FortuneWheel::Update() {
  // The lamp show decides which lamps change; the callbacks supply random whole numbers from 10 to
  // 29 and turn its lit flag into a sprite.
  lamps_.Advance(Time::deltaTime, lightCount(), count, [] { return Random::Range(10, 30); },
                 [this](int lamp, bool lit) { SetLamp(lamp, dots[lit ? 1 : 0]); });
}

// A paused mobile app may be ended without a quit call, so the balance is copied and saved here as
// well; resuming does nothing.
void FortuneWheel::OnApplicationPause(bool paused) {
  if (!paused) return;
  PlayerPrefs::SetInt(GameCurrencyPlayerPref, PlayerPrefs::GetInt(PrefKeys::Currency, 0));
  PlayerPrefs::Save();
}

void FortuneWheel::OnApplicationQuit() {
  PlayerPrefs::SetInt(GameCurrencyPlayerPref, PlayerPrefs::GetInt(PrefKeys::Currency, 0));
  PlayerPrefs::Save();
}

void FortuneWheel::describe(TypeBuilder<FortuneWheel>& t) {
  using F = FortuneWheel;
  t.field("spinButton", &F::spinButton)
      .field("coinsText", &F::coinsText)
      .field("selectedText", &F::selectedText)
      .field("Selectedimage", &F::Selectedimage)
      .field("RewImage", &F::RewImage)
      .field("RewText", &F::RewText)
      .field("timer4Spin", &F::timer4Spin)
      .field("wheelToRotate", &F::wheelToRotate)
      .field("wheelPartsParent", &F::wheelPartsParent)
      .field("lightsParent", &F::lightsParent)
      .field("winParticles", &F::winParticles)
      .field("Ad", &F::Ad)
      .field("BackBtn", &F::BackBtn)
      .field("RewPanel", &F::RewPanel)
      .field("RewardBtn", &F::RewardBtn)
      .field("NothanksBtn", &F::NothanksBtn)
      .field("TryAgainBtn", &F::TryAgainBtn)
      .field("remainigs", &F::remainigs)
      .field("GameCurrencyPlayerPref", &F::GameCurrencyPlayerPref)
      .field("cost", &F::cost)
      .field("spinning", &F::spinning)
      .field("anglePerReward", &F::anglePerReward)
      .field("count", &F::count)
      .property("SelectedReward", &F::SelectedReward, &F::SetSelectedReward)
      .property("Coins", &F::Coins, &F::SetCoins)
      .property("WheelAngle", &F::WheelAngle)
      .op("onClickSpinNow", &F::onClickSpinNow)
      .op("SpinAfterAd", &F::SpinAfterAd)
      .op("Spin1", &F::Spin1)
      .op("StartSpin", &F::StartSpin)
      .op("TryAgain", &F::TryAgain)
      .op("TryAgainAD", &F::TryAgainAD)
      .op("_2xReward", &F::_2xReward)
      .op("_2xRewardAfterAd", &F::_2xRewardAfterAd)
      .op("DoubleAfterAd", &F::DoubleAfterAd)
      .op("OffRewPanel", &F::OffRewPanel)
      .op("RewShowOff", &F::RewShowOff)
      .op("ChangeAdStatus", &F::ChangeAdStatus)
      .op("PlayHitClip", &F::PlayHitClip)
      .op("RandomNumberRange", &F::RandomNumberRange)
      .op("GivePrize", &F::GivePrize)
      .op("RewShow", &F::RewShow)
      .op("RewardCheck", &F::RewardCheck)
      .op("AnimateWheel", &F::AnimateWheel)
      .op("rewardCount", &F::rewardCount)
      .op("lightCount", &F::lightCount);
}
