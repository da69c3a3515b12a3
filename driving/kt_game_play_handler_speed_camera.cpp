// KT_GamePlayHandler: the speed-camera capture panel. A capture slows the game to 0.05 while
// the panel is up; every way out of the panel puts the clock back to 1 before any ad is
// asked for, since the ad manager restores the clock it finds at the request.
//
// Panel: hidden -> shown 0.5 s after a capture (time scale 0.05) -> claimed plainly or
// multiplied -> hidden (time scale 1).

#include "ads/kt_ads_controller.h"
#include "core/datasaver.h"
#include "core/pref_keys.h"
#include "core/saturating.h"
#include "driving/kt_game_play_handler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace {
constexpr float kSlowMotion = 0.05f;

void PayCoins(int amount) {
  if (DATASAVER* wallet = DATASAVER::instance.Get()) wallet->SetCoins(Saturating::Add(wallet->Coins(), amount));
  else PlayerPrefs::SetInt(PrefKeys::Currency, Saturating::Add(PlayerPrefs::GetInt(PrefKeys::Currency, 0), amount));
}
}  // namespace

void KT_GamePlayHandler::CaptureSpeedShow(int speed, int ReqSpeed, int reward) {
  SpeedCameraActive = true;
  if (CaptrPnlreqspeed) CaptrPnlreqspeed->text = std::to_string(ReqSpeed);
  if (CaptrPnlcptrspeed) CaptrPnlcptrspeed->text = std::to_string(speed);
  if (CaptrPnlrewtxt) CaptrPnlrewtxt->text = std::to_string(reward);
  if (RewardClaimed) RewardClaimed->text = "+ " + std::to_string(reward);
  SpeedChecked = static_cast<float>(speed);
  Reward = reward;
  Invoke("DelayInSpeedCapture", 0.5f);
  if (isPopupActive) AutoDecline();
}

void KT_GamePlayHandler::DelayInSpeedCapture() {
  // Claimed already (or closed another way) before the panel came up: no panel, no slow motion.
  if (!SpeedCameraActive) return;
  RewardIncValue = Random::Range(0, 2) == 0 ? 5 : 3;
  if (SPeedCaptureRewardTxt) SPeedCaptureRewardTxt->text = std::to_string(RewardIncValue) + "X REWARD";
  ShowMediumDelay();
  if (SpeedCapturePanel) SpeedCapturePanel->SetActive(true);
  Time::timeScale = kSlowMotion;
}

void KT_GamePlayHandler::OnSpeedLess(int) {
  if (speedTooLowPnl) speedTooLowPnl->SetActive(true);
}

void KT_GamePlayHandler::OffSpeedCapture() {
  HideMediumbanner();
  Time::timeScale = 1.0f;
  if (PlayerPrefs::GetInt(PrefKeys::Speedcameraad, 0) == 1)
    if (KT_AdsController* ads = KT_AdsController::Instance.Get()) ads->PlayIntAd();
  SpeedCameraActive = false;
  if (SpeedCapturePanel) SpeedCapturePanel->SetActive(false);
  if (RewardSpeedCapture) RewardSpeedCapture->SetActive(true);
  PayCoins(Reward);
}

void KT_GamePlayHandler::SpeedCameraClaimWithInc() {
  KT_AdsController* ads = KT_AdsController::Instance.Get();
  if (!ads) return;
  Time::timeScale = 1.0f;
  if (ads->AdsManager)
    ads->AdsManager->ShowRewardedWithLoading([self = Ref<KT_GamePlayHandler>(this)] {
      if (self) self->OffSpeedCaptureWithDouble();
    }, false);
}

void KT_GamePlayHandler::OffSpeedCaptureWithDouble() {
  // A capture is paid once: a second reward callback, or one arriving after the plain
  // claim, finds the panel closed.
  if (!SpeedCameraActive) return;
  HideMediumbanner();
  SpeedCameraActive = false;
  if (SpeedCapturePanel) SpeedCapturePanel->SetActive(false);
  Time::timeScale = 1.0f;
  Reward *= RewardIncValue;
  if (RewardClaimed) RewardClaimed->text = "+" + std::to_string(Reward);
  if (RewardSpeedCapture) RewardSpeedCapture->SetActive(true);
  PayCoins(Reward);
}
