// KT_GamePlayHandler: jump ramps and the water sequence of the open world.
//
// Ramp: ready (count > 0, button interactable) -> placed (ramp shown, button disabled, fill
// rising for 5 s) -> ready; or empty (count 0, video icon) -> rewarded ad -> ready with 3.
// Water: driving -> in water (2 s, drag 10, notice) -> moved (2 s) -> driving.

#include <algorithm>
#include "ads/kt_ads_controller.h"
#include "core/pref_keys.h"
#include "driving/kt_game_play_handler.h"
#include "driving/vitals_link.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"

namespace {
constexpr float kRampAhead = 18.0f;   // m in front of the car's path
constexpr float kRampLift = 2.2f;     // m above the car's origin
constexpr float kRampCoolDown = 5.0f;  // s the ramp stands
constexpr int kRampStock = 3;
constexpr float kWaterDrag = 10.0f;
constexpr float kDrivingDrag = 0.01f;
// A car the health or fuel sequence holds keeps coasting to a stop at this drag.
constexpr float kHeldDrag = 5.0f;

void SetInteractable(GameObject* object, bool on) {
  if (auto* button = object ? object->GetComponent<Button>() : nullptr) button->interactable = on;
}
}  // namespace

Vector3 KT_GamePlayHandler::GetMovementDirection(Rigidbody* carRigidbody) const {
  if (carRigidbody) {
    Vector3 flat(carRigidbody->velocity.x, 0.0f, carRigidbody->velocity.z);
    if (flat.SqrMagnitude() > 0.1f) return flat.Normalized();
  }
  return PlayerCar ? PlayerCar->transform->Forward() : Vector3::Forward();
}

void KT_GamePlayHandler::RampButtonClick() {
  if (RampJumpsRem == 0) {
    KT_AdsController* ads = KT_AdsController::Instance.Get();
    if (ads && ads->AdsManager)
      ads->AdsManager->ShowRewardedWithLoading([self = Ref<KT_GamePlayHandler>(this)] {
        if (self) self->IncrementOfTwoJumpRamps();
      }, false);
    return;
  }
  if (!PlayerCar) return;
  const Vector3 d = GetMovementDirection(PlayerBody());
  const Vector3 position = PlayerCar->transform->Position() + d * kRampAhead + Vector3::Up() * kRampLift;
  const Quaternion rotation = Quaternion::LookRotation(d * -1.0f, Vector3::Up());
  if (!InstantiatedRamp) {
    InstantiatedRamp = Instantiate(rampPrefab, position, rotation);
  } else {
    InstantiatedRamp->transform->SetPosition(position);
    InstantiatedRamp->transform->SetRotation(rotation);
  }
  InstantiatedRamp->SetActive(true);
  PlayerPrefs::SetInt(PrefKeys::RampValue, std::max(0, PlayerPrefs::GetInt(PrefKeys::RampValue, 0) - 1));
  RampJumpsRem = PlayerPrefs::GetInt(PrefKeys::RampValue, 0);
  ShowRampCount();
  SetInteractable(RampBtn.Get(), false);
  if (rampFillImage) rampFillImage->SetFillAmount(0.0f);
  // One ramp object, one cool-down: a second ramp restarts it rather than racing it, so the
  // first cool-down cannot hide the ramp just placed.
  StopRoutine(rampRefill_);
  rampRefill_ = StartRoutine(RefillRampImage(kRampCoolDown));
}

void KT_GamePlayHandler::ShowRampCount() {
  const bool empty = RampJumpsRem == 0;
  if (RampRemText) RampRemText->text = empty ? "" : std::to_string(RampJumpsRem);
  if (RampVidIcon) RampVidIcon->SetActive(empty);
}

Routine KT_GamePlayHandler::RefillRampImage(float duration) {
  const float initial = rampFillImage ? rampFillImage->FillAmount() : 0.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await NextFrame();
    elapsed += Time::deltaTime;
    if (rampFillImage) rampFillImage->SetFillAmount(initial + (1.0f - initial) * Mathf::Clamp01(elapsed / duration));
  }
  if (rampFillImage) rampFillImage->SetFillAmount(1.0f);
  SetInteractable(RampBtn.Get(), true);
  if (InstantiatedRamp) InstantiatedRamp->SetActive(false);
}

void KT_GamePlayHandler::IncrementOfTwoJumpRamps() {
  PlayerPrefs::SetInt(PrefKeys::RampValue, kRampStock);
  RampJumpsRem = kRampStock;
  ShowRampCount();
  if (rampFillImage) rampFillImage->SetFillAmount(1.0f);
  SetInteractable(RampBtn.Get(), true);
  if (RampVidIcon) RampVidIcon->SetActive(false);
}

void KT_GamePlayHandler::CarEnterInWater() {
  if (Wasted) return;
  if (isPopupActive) DeclineMode();
  Wasted = true;
  offCarButtonsPressing();
  if (Rigidbody* body = PlayerBody()) body->drag = kWaterDrag;
  if (WastedPanel) WastedPanel->SetActive(true);
  VitalsLink::Call(VitalsLink::kNitro, "ExitNos");
  Invoke("MoveCarToTheNearestSpawnPoint", 2.0f);
}

void KT_GamePlayHandler::MoveCarToTheNearestSpawnPoint() {
  if (KT_AdsController* ads = KT_AdsController::Instance.Get()) ads->PlayIntAd();
  if (RespawningScreen) RespawningScreen->SetActive(true);
  if (!PlayerCar) return;
  const Vector3 here = PlayerCar->transform->Position();
  Transform* nearest = nullptr;
  float best = 0.0f;
  for (const Ref<Transform>& point : spawnPointAfterWater) {
    if (!point) continue;
    const float d = (point->Position() - here).SqrMagnitude();
    if (!nearest || d < best) {  // strictly nearer: on a tie the earlier point stays
      nearest = point.Get();
      best = d;
    }
  }
  // The car arrives at rest: a car that hit the water at speed must not shoot off the point.
  if (nearest) SetCarPosition(PlayerCar.Get(), nearest, 0.0f);
  Invoke("ResetCarsDrag", 2.0f);
}

void KT_GamePlayHandler::ResetCarsDrag() {
  Wasted = false;
  const bool held = VitalsLink::Flag(VitalsLink::kHealth, "FuelRefilling") || VitalsLink::Flag(VitalsLink::kHealth, "CarRepairing");
  if (Rigidbody* body = PlayerBody()) body->drag = held ? kHeldDrag : kDrivingDrag;
}
