/*
 * Runs the spin wheel from spin to payout, with the stored SpinCount as the tally of spins: a
 * method that changes it calls UpdatespinCount afterwards to redraw the text and controls.
 * OnClickSpin takes a spin and starts the strip; RewardPlayer has the current tile copy its prize
 * into this component, which opens the reward panel; Collect_Reward grants the prize and closes
 * the panel. Beside this, two routines, restarted at each opening, check the refill stamp and
 * rewrite the countdown. Start must settle that stamp before they first run.
 */
#include "rewards/spin_manager.h"

#include <cmath>
#include <cstdio>
#include "core/datasaver.h"
#include "core/pref_keys.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/ui_particle.h"
#include "rewards/reward_ads.h"
#include "rewards/reward_stamp.h"

namespace {
// Scene references may be left unset; an empty one is skipped.
void Show(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
DATASAVER* Wallet() { return DATASAVER::instance.Get(); }
}  // namespace

// The search runs only while the stored reference is empty, which lets pins and tiles call this at
// each contact.
SpinManager* SpinManager::Instance() {
  if (!instance) instance = FindObjectOfType<SpinManager>(true);
  return instance.Get();
}

void SpinManager::Awake() {
  if (!instance) instance = this;
  SetupSpinWheel();
  // The spin control pulses while a spin is available.
  if (SpinBtn)
    buttonPulse_ = Tweens::Scale(SpinBtn->transform, Vector3(1.1f, 1.1f, 1.0f), 0.5f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
}

void SpinManager::SetupSpinWheel() {
  audSource.clear();
  // Several sources let the ticks of neighbouring pins overlap; PlayHitClip picks among them.
  for (int i = 0; i < kSoundSources; ++i) {
    auto* source = gameObject->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    audSource.emplace_back(source);
  }
  // The length of one lap: 8 tiles of 7.5 units give 60.
  if (listAnim) listAnim->tileSizeX = unitXSize * static_cast<float>(rewarItem.size());
  Show(particleAnim, false);
}

void SpinManager::Start() {
  // The stored flag makes the first free spin a one-time grant; later starts find 1 and skip it.
  if (PlayerPrefs::GetInt(PrefKeys::OneSpinFree, 0) != 1) {
    PlayerPrefs::SetInt(PrefKeys::OneSpinFree, 1);
    PlayerPrefs::SetInt(PrefKeys::SpinCount, PlayerPrefs::GetInt(PrefKeys::SpinCount, 0) + 1);
  }
  UpdatespinCount(false);
  // With no stamp yet, the interval starts now, so the first refill comes a full interval later
  // and not at the first check.
  if (!PlayerPrefs::HasKey(PrefKeys::LastSpinResetTime)) SaveResetTime();
  else LoadResetTime();
  // Until this is set, OnEnable leaves the timers alone, because on the first opening it runs
  // before Start has settled the stamp.
  timersBegun_ = true;
  StartTimers();
}

void SpinManager::OnEnable() {
  UpdatespinCount(false);
  // The timers are routines, which stop while the panel is closed; they run again from its
  // next opening.
  if (timersBegun_) {
    LoadResetTime();
    StartTimers();
  }
}

void SpinManager::OnDisable() {
  PlayerPrefs::SetString(PrefKeys::TimerKey, RewardStamp::Write(timeStamp));
  PlayerPrefs::Save();
}

// Stops both routines before starting them, so repeated openings never leave two loops granting or
// writing side by side.
void SpinManager::StartTimers() {
  StopRoutine(refillTimer_);
  StopRoutine(textTimer_);
  refillTimer_ = StartRoutine(RefillChecks());
  textTimerOn_ = true;
  textTimer_ = StartRoutine(RemainingTextTicks());
}

Routine SpinManager::RefillChecks() {
  // A scene value of zero or less becomes 0.02 s, so the endless loop waits a positive time on
  // each pass.
  float period = std::max(0.02f, checkIntervalSeconds);
  while (true) {
    co_await Seconds(period);
    CheckForSpinReset();
  }
}

// Ends after UpdateTimeRemainingText clears textTimerOn_; StartTimers sets the flag and starts the
// loop again.
Routine SpinManager::RemainingTextTicks() {
  while (textTimerOn_) {
    co_await Seconds(1.0f);
    UpdateTimeRemainingText();
  }
}

// Reads the stored count, so callers must store a new value first. CheckBtns true, as OnClickSpin
// passes it, keeps buy and continue from appearing when the last spin has just been used and the
// strip is moving.
void SpinManager::UpdatespinCount(bool CheckBtns) {
  int count = PlayerPrefs::GetInt(PrefKeys::SpinCount, 0);
  if (SpinCount) {
    // An int needs at most 11 characters and the terminator, so 16 are enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", count);
    SpinCount->text.assign(digits);
  }
  Button* spin = btns.empty() ? nullptr : btns[0].Get();
  if (count <= 0) {
    if (spin) spin->interactable = false;
    if (!CheckBtns) {
      Show(BuySpinbtn, true);
      Show(continueBtn, true);
    }
  } else {
    if (spin) spin->interactable = true;
    Show(BuySpinbtn, false);
    Show(continueBtn, false);
  }
  UpdateSpinButtonAnimState();
}

// Inferred from the spin control being locked, which a count of zero also causes; with no spin
// control it is false.
bool SpinManager::IsSpinning() const { return !btns.empty() && btns[0] && !btns[0]->interactable; }

void SpinManager::UpdateSpinButtonAnimState() {
  // Covers a tween that was never created, as when SpinBtn is unset.
  if (!buttonPulse_.IsActive()) return;
  if (PlayerPrefs::GetInt(PrefKeys::SpinCount, 0) <= 0 || IsSpinning()) {
    // Acts only on a change of state, so repeated calls neither pause twice nor fill the log.
    if (buttonPulse_.IsPlaying()) {
      buttonPulse_.Pause();
      Debug::Log("Paused spin button animation");
    }
  } else if (!buttonPulse_.IsPlaying()) {
    buttonPulse_.Play();
    Debug::Log("Resumed spin button animation");
  }
}

void SpinManager::PauseAnim() {
  if (!buttonPulse_.IsActive()) return;
  buttonPulse_.Pause();
  Debug::Log("Tween paused");
}

void SpinManager::ResumeAnim() {
  if (!buttonPulse_.IsActive()) return;
  buttonPulse_.Play();
  Debug::Log("Tween resumed");
}

void SpinManager::spinning(bool v) {
  for (const auto& b : btns)
    if (b) b->interactable = !v;
}

// Needs at least one spin in hand, as the count drops by one without a test. With 1 stored it
// becomes 0, and the refresh locks the spin control without offering buy or continue yet.
void SpinManager::OnClickSpin() {
  spinning(true);
  UpdateSpinButtonAnimState();
  if (listAnim) listAnim->StartSpin();
  PlayerPrefs::SetInt(PrefKeys::SpinCount, PlayerPrefs::GetInt(PrefKeys::SpinCount, 0) - 1);
  UpdatespinCount(true);
}

// Does nothing if no tile has entered the pointer. The prize comes from the tile's TypeOfReward
// but the animation from its rewardType, so the two must agree on each tile.
void SpinManager::RewardPlayer() {
  SpinPart* tile = currentReward.Get();
  if (!tile) return;
  tile->ReadRewardC();
  if (EndRewardObject* end = tile->endRewardObj.Get())
    end->PlayAnim(tile->rewardType != RewardType::Coin ? "prizeReward" : "coinReward");
}

void SpinManager::HitStart(Image* sp) {
  PlayHitClip();
  // The lit picture is entry 1, so a list shorter than two leaves the pin as it is; the tick
  // sounds either way.
  if (sp && pointSprite.size() > 1) sp->sprite = pointSprite[1];
}

void SpinManager::HitEnd(Image* sp) {
  if (sp && !pointSprite.empty()) sp->sprite = pointSprite[0];
}

// Uses the first idle source; when all are busy the tick is dropped, and no playing one is cut
// off.
void SpinManager::PlayHitClip() {
  for (const auto& ref : audSource) {
    AudioSource* source = ref.Get();
    if (!source || source->IsPlaying()) continue;
    source->clip = pointHitSound;
    source->Play();
    return;
  }
}

void SpinManager::CheckForRewtYP() {
  Show(particleAnim, true);
  if (particleAnim)
    if (auto* effect = particleAnim->GetComponent<UIParticle>()) effect->Play();
  // ActiveRewardPanel only switches pictures on, so the previous prize's picture has to go first.
  for (const auto& image : RewardPanelImages) Show(image, false);
  switch (Current_rewardtype) {
    case RewardType::Coin: ActiveRewardPanel("Cash"); break;
    case RewardType::Duck: ActiveRewardPanel("Duck"); break;
    case RewardType::FreeSpin:
      Show(fREESpin, true);
      ActiveRewardPanel("FreeSpin");
      break;
  }
}

// An unknown type still opens the panel, with the old text and no picture switched on. Nos and
// FreeSpin share picture 2.
void SpinManager::ActiveRewardPanel(const std::string& type) {
  auto picture = [this](size_t i) {
    if (i < RewardPanelImages.size()) Show(RewardPanelImages[i], true);
  };
  auto text = [this](const char* s) {
    if (rewardPnl_RewTxt) rewardPnl_RewTxt->text.assign(s);
  };
  if (type == "Cash") {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", reward_amount);
    text(digits);
    picture(0);
  } else if (type == "Duck") {
    text("DUCK");
    picture(1);
  } else if (type == "Nos") {
    text("NOS");
    picture(2);
  } else if (type == "Healthkit") {
    text("HEALTHKIT");
    picture(3);
  } else if (type == "FreeSpin") {
    text("FREESPIN");
    picture(2);
  }
  Show(Rewardpanel, true);
  // Called by name: the string has to change along with the method's name.
  Invoke("ShowMedBan", 0.75f);
}

// Only unlocks the controls and stops the effect; unlike ResetSpins it adds no spin.
void SpinManager::ResetSpin() {
  Show(particleAnim, false);
  spinning(false);
  UpdateSpinButtonAnimState();
}

void SpinManager::Collect_Reward() {
  switch (Current_rewardtype) {
    // The spin itself is added by ResetSpins one second later. Starting from a count of 0, buy and
    // continue appear below at once and are hidden again when the count reaches 1.
    case RewardType::FreeSpin: Invoke("ResetSpins", 1.0f); break;
    case RewardType::Coin:
      if (DATASAVER* w = Wallet()) w->SetCoins(w->Coins() + reward_amount);
      break;
    case RewardType::Duck: break;
  }
  Show(Rewardpanel, false);
  DisableRewardItemBg();
  HideMedBan();
  Show(BuySpinbtn, true);
  Show(continueBtn, true);
  Show(Backbtn, true);
  PlayerPrefs::SetInt(PrefKeys::SpinOnceopened, 1);
}

// Grants the prize once more, leaving the panel open for Collect_Reward to pay the first share.
// With 500 cash, 500 is added here, the text shows 1000, and collecting adds the other 500.
void SpinManager::AfterAdDoubleRew() {
  switch (Current_rewardtype) {
    case RewardType::FreeSpin:
      Debug::Log("RewardType is: FreeSpin");
      if (rewardPnl_RewTxt) rewardPnl_RewTxt->text = "2X FREE SPIN";
      Invoke("ResetSpins", 0.5f);
      break;
    case RewardType::Coin:
      if (DATASAVER* w = Wallet()) w->SetCoins(w->Coins() + reward_amount);
      if (rewardPnl_RewTxt) rewardPnl_RewTxt->text = std::to_string(2 * reward_amount);
      break;
    case RewardType::Duck: break;
  }
}

void SpinManager::DoubleAfterAd() {
  // The ad may end after this component is gone; the callback then pays nothing.
  Ref<SpinManager> self(this);
  reward_ads::Rewarded([self] {
    if (self) self->AfterAdDoubleRew();
  });
}

// Adds one spin, for a purchase or a free-spin prize, and then unlocks the controls. The count is
// stored before the refresh that reads it.
void SpinManager::ResetSpins() {
  PlayerPrefs::SetInt(PrefKeys::SpinCount, PlayerPrefs::GetInt(PrefKeys::SpinCount, 0) + 1);
  UpdatespinCount(false);
  Show(particleAnim, false);
  spinning(false);
  UpdateSpinButtonAnimState();
  DisableRewardItemBg();
}

void SpinManager::DisableRewardItemBg() {
  if (RewardObj) RewardObj->gameObject->SetActive(false);
}

void SpinManager::BuySpin(bool cash) {
  DATASAVER* w = Wallet();
  // Exactly 450 coins are enough and leave 0; 449 opens the not-enough panel, as does a missing
  // wallet.
  if (!w || w->Coins() < kSpinPrice) {
    Show(NotEnoughCash, true);
    return;
  }
  w->SetCoins(w->Coins() - kSpinPrice);
  PlayerPrefs::Save();
  ResetSpins();
}

void SpinManager::ShowMedBan() { reward_ads::ShowBigBanner(); }
void SpinManager::HideMedBan() { reward_ads::HideBigBanner(); }
void SpinManager::SetActive(bool v) { gameObject->SetActive(v); }

void SpinManager::ActivateFreeSpin() {
  // Set before the object is switched off, because OnDisable writes this stamp.
  timeStamp = DateTime::Now();
  gameObject->SetActive(false);
}

void SpinManager::LoadResetTime() {
  hasResetTime_ = PlayerPrefs::HasKey(PrefKeys::LastSpinResetTime);
  if (!hasResetTime_) return;
  // An unreadable stamp counts as long past: the next check refills and writes a fresh one.
  resetTime_ = RewardStamp::Read(PlayerPrefs::GetString(PrefKeys::LastSpinResetTime), DateTime::Now())
                   .value_or(DateTime::MinValue());
}

// The negative result never reaches the interval, so no stamp means no refill. A stamp ahead of
// the clock also gives negative hours.
double SpinManager::HoursSinceReset() const {
  if (!hasResetTime_) return -1.0;
  return (DateTime::Now() - resetTime_).TotalHours();
}

void SpinManager::CheckForSpinReset() {
  if (!hasResetTime_) return;
  // Due at exactly the interval. However long the absence, one check grants one spin: after 72
  // hours with an interval of 24, Reset adds 1 and restarts the wait from now.
  if (HoursSinceReset() >= static_cast<double>(resetIntervalHours)) Reset();
}

void SpinManager::Reset() {
  PlayerPrefs::SetInt(PrefKeys::SpinCount, PlayerPrefs::GetInt(PrefKeys::SpinCount, 0) + 1);
  UpdatespinCount(false);
  SaveResetTime();
}

// Sets the copy in memory together with the stored text, so the running checks need not read the
// stamp again.
void SpinManager::SaveResetTime() {
  resetTime_ = DateTime::Now();
  hasResetTime_ = true;
  PlayerPrefs::SetString(PrefKeys::LastSpinResetTime, RewardStamp::Write(resetTime_));
  PlayerPrefs::Save();
}

std::string SpinManager::GetTimeRemainingUntilNextSpin() const {
  if (!hasResetTime_) return "00:00:00";
  // With an interval of 24 and 22.5 hours gone, 1.5 hours remain: 5400 seconds, shown as 01:30:00.
  double remaining = static_cast<double>(resetIntervalHours) - HoursSinceReset();
  // Written as a negation so that a NaN also gives zeros.
  if (!(remaining > 0.0)) return "00:00:00";
  // Whole seconds of what is left; the interval is a scene value of a few hours, so this fits.
  double totalSeconds = std::floor(std::min(remaining, 1e6) * 3600.0);
  long long s = static_cast<long long>(totalSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  return text;
}

void SpinManager::UpdateTimeRemainingText() {
  std::string left = GetTimeRemainingUntilNextSpin();
  if (timeRemainingText) {
    std::snprintf(remainingText_, sizeof remainingText_, "Next free spin in: %s", left.c_str());
    timeRemainingText->text.assign(remainingText_);
  }
  // The zero text doubles as the stop signal. Less than a second left is floored to it too; the
  // refill loop runs on regardless.
  if (left == "00:00:00") textTimerOn_ = false;
}

void SpinManager::describe(TypeBuilder<SpinManager>& t) {
  using S = SpinManager;
  // The enum field is given names in enum order, so a new RewardType needs its name at the same
  // place in RewardTypeNames.
  t.field("SpinBtn", &S::SpinBtn)
      .field("btns", &S::btns)
      .field("resetIntervalHours", &S::resetIntervalHours)
      .field("checkIntervalSeconds", &S::checkIntervalSeconds)
      .field("speed", &S::speed)
      .field("rewarItem", &S::rewarItem)
      .field("rewardSprites", &S::rewardSprites)
      .field("pointSprite", &S::pointSprite)
      .field("rewardPnl_RewTxt", &S::rewardPnl_RewTxt)
      .field("RewardPanelImages", &S::RewardPanelImages)
      .field("particleAnim", &S::particleAnim)
      .field("Rewardpanel", &S::Rewardpanel)
      .field("NotEnoughCash", &S::NotEnoughCash)
      .field("BuySpinbtn", &S::BuySpinbtn)
      .field("continueBtn", &S::continueBtn)
      .field("Backbtn", &S::Backbtn)
      .field("fREESpin", &S::fREESpin)
      .field("listAnim", &S::listAnim)
      .field("pointHitSound", &S::pointHitSound)
      .field("timeRemainingText", &S::timeRemainingText)
      .field("SpinCount", &S::SpinCount)
      .field("unitXSize", &S::unitXSize)
      .field("currentReward", &S::currentReward)
      .field("Current_rewardtype", &S::Current_rewardtype, RewardTypeNames())
      .field("reward_amount", &S::reward_amount)
      .field("RewardObj", &S::RewardObj)
      .op("OnClickSpin", &S::OnClickSpin)
      .op("Collect_Reward", &S::Collect_Reward)
      .op("AfterAdDoubleRew", &S::AfterAdDoubleRew)
      .op("DoubleAfterAd", &S::DoubleAfterAd)
      .op("BuySpin", &S::BuySpin)
      .op("OnClickdoubleReward", &S::OnClickdoubleReward)
      .op("ShowMedBan", &S::ShowMedBan)
      .op("HideMedBan", &S::HideMedBan)
      .op("PauseAnim", &S::PauseAnim)
      .op("ResumeAnim", &S::ResumeAnim)
      .op("SetActive", &S::SetActive)
      .op("ActivateFreeSpin", &S::ActivateFreeSpin)
      .op("RewardPlayer", &S::RewardPlayer)
      .op("CheckForRewtYP", &S::CheckForRewtYP)
      .op("ResetSpin", &S::ResetSpin)
      .op("ResetSpins", &S::ResetSpins)
      .op("UpdatespinCount", &S::UpdatespinCount)
      .op("IsSpinning", &S::IsSpinning)
      .op("CheckForSpinReset", &S::CheckForSpinReset)
      .op("Reset", &S::Reset)
      .op("SaveResetTime", &S::SaveResetTime)
      .op("GetTimeRemainingUntilNextSpin", &S::GetTimeRemainingUntilNextSpin)
      .op("UpdateTimeRemainingText", &S::UpdateTimeRemainingText);
}
