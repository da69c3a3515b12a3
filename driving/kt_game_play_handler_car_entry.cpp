// KT_GamePlayHandler: car entry and exit in the open world. Entering swaps the player into
// a parked car behind the screen fade; the car left behind is parked as a static copy.
//
// Swap (game time): fade out and in, 0.5 s -> leave the current car, 0.5 s -> take the
// entered car (control is back here), 0.5 s -> done. One swap runs at a time.

#include "ads/kt_ads_controller.h"
#include "core/pref_keys.h"
#include "driving/dummy_car.h"
#include "driving/kt_game_play_handler.h"
#include "driving/kt_player_handler.h"
#include "driving/vitals_link.h"
#include "menus/screen_fader.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"

namespace {
// Passing true includes inactive objects, which is needed because cars that are not being driven
// are switched off.
KT_PlayerHandler* HandlerOf(GameObject* car) { return car ? car->GetComponentInChildren<KT_PlayerHandler>(true) : nullptr; }

// The drivable car of a parked copy, or null when the copy names none.
GameObject* CarOf(const std::vector<Ref<GameObject>>& cars, GameObject* dummyObject) {
  auto* dummy = dummyObject ? dummyObject->GetComponent<DummyCar>() : nullptr;
  // The negative test comes before the cast, which would turn -1 into a huge index. With 3 cars,
  // indexes 0 to 2 are valid and 3 gives null.
  if (!dummy || dummy->carIndex < 0 || static_cast<size_t>(dummy->carIndex) >= cars.size()) return nullptr;
  return cars[static_cast<size_t>(dummy->carIndex)].Get();
}

// Resets the local pose, so the object sits exactly on its new parent. With a null parent it is
// detached and lands at the world origin.
void PlaceAtRoot(GameObject* object, Transform* parent) {
  if (!object) return;
  object->transform->SetParent(parent, false);
  object->transform->SetLocalPosition(Vector3::Zero());
  object->transform->SetLocalRotation(Quaternion::Identity());
}
}  // namespace

// Tries the ways into a car in order: the spawned car, an owned or default car, one with
// `RewardedWatched` set, and last a rewarded ad. The first that applies wins, and nothing happens
// when the parked copy names no car with a handler.
void KT_GamePlayHandler::EnterCarClick() {
  if (transitioning_) return;  // the fade already runs: a second swap would leave the wrong car
  GameObject* car = CarOf(PlayerCars, CurrentEnteringDummy.Get());
  KT_PlayerHandler* h = HandlerOf(car);
  if (!h) return;
  KT_AdsController* ads = KT_AdsController::Instance.Get();
  if (h->SpawnedCar) {
    CarEnterExit(true);
    // The free entry works once; the next click on this car goes through the ownership checks.
    h->SpawnedCar = false;
    return;
  }
  if (PlayerPrefs::GetInt(PrefKeys::Owned(car->name), 0) == 1 || h->UnlockByDefault) {
    if (ads) ads->PlayIntAd();
    CarEnterExit(true);
    return;
  }
  if (!ads) return;
  if (h->RewardedWatched) {
    ads->PlayIntAd();
    CarEnterExit(true);
    return;
  }
  if (ads->AdsManager)
    ads->AdsManager->ShowRewardedWithLoading([self = Ref<KT_GamePlayHandler>(this)] {
      // The swap starts from the ad's callback, which may come after this controller is gone,
      // hence the Ref test.
      if (self) self->EnterCar();
    }, false);
  h->RewardedWatched = true;
}

void KT_GamePlayHandler::EnterCar() { CarEnterExit(true); }

// Tests the flag again because EnterCar arrives from an ad callback, by which time another swap
// may be running.
void KT_GamePlayHandler::CarEnterExit(bool isEntering) {
  if (transitioning_) return;
  StartRoutine(CarTransition(isEntering));
}

// The flag is set before the first wait, so a second request in the same frame is refused.
// `CurrentEnteringDummy` is read again a second later in TakeEnteredCar, so it must still point at
// the chosen car then.
Routine KT_GamePlayHandler::CarTransition(bool) {
  transitioning_ = true;
  if (screenFader) screenFader->FadeInAndOut(0.25f);
  co_await Seconds(0.5f);
  LeaveCurrentCar();
  co_await Seconds(0.5f);
  TakeEnteredCar();
  co_await Seconds(0.5f);
  transitioning_ = false;
}

void KT_GamePlayHandler::LeaveCurrentCar() {
  if (vehicleCameraScript) vehicleCameraScript->playerCar = nullptr;
  if (vehicleCamera) vehicleCamera->SetActive(false);
  // Saves the gauge in the handler of the car being left; TakeEnteredCar puts it back when that
  // car is entered again.
  if (KT_PlayerHandler* h = HandlerOf(PlayerCar.Get()))
    if (Image* gauge = VitalsLink::HealthGauge()) h->CarHealth = gauge->FillAmount();
  if (VehicleController* vc = playerCarController.Get()) {
    vc->SetEnabled(false);
    vc->KillEngine();
  }
  if (Rigidbody* body = PlayerBody()) body->drag = 10.0f;
  VitalsLink::Call(VitalsLink::kNitro, "ExitNos");
  // Detached before the old car is deactivated, because as its child the minimap camera would be
  // switched off with it.
  PlaceAtRoot(PlayerMinimapCamera.Get(), nullptr);
}

void KT_GamePlayHandler::TakeEnteredCar() {
  GameObject* entering = CurrentEnteringDummy.Get();
  GameObject* next = CarOf(PlayerCars, entering);
  if (!next) return;
  // The parked copy takes over the pose of the car left behind, so that car seems to stay where
  // the player stopped. `CurrentDrivingDummy` must still name the old copy here, which is why it
  // is replaced only afterwards.
  if (GameObject* left = PlayerCar.Get()) {
    left->SetActive(false);
    if (GameObject* parked = CurrentDrivingDummy.Get()) {
      parked->transform->SetPosition(left->transform->Position());
      parked->transform->SetRotation(left->transform->Rotation());
      parked->SetActive(true);
    }
  }
  CurrentDrivingDummy = entering;
  PlayerCar = next;
  entering->SetActive(false);
  if (auto* dummy = entering->GetComponent<DummyCar>()) {
    if (dummy->EnterParticleSmall) dummy->EnterParticleSmall->SetActive(false);
    if (dummy->EnterParticleBig) dummy->EnterParticleBig->SetActive(false);
  }
  next->SetActive(true);
  // The entered car appears where its parked copy stood. The copy is already inactive, but its
  // transform still holds the pose.
  SetCarPosition(next, entering->transform, 0.0f);
  if (CarEnterButton) CarEnterButton->SetActive(false);
  // Undoes the drag of 10 that LeaveCurrentCar set if this car was driven before.
  if (auto* body = next->GetComponent<Rigidbody>()) body->drag = 0.01f;

  KT_PlayerHandler* h = HandlerOf(next);
  auto* vc = next->GetComponentInChildren<VehicleController>(true);
  if (vehicleCamera) vehicleCamera->SetActive(true);
  if (Image* gauge = VitalsLink::HealthGauge(); gauge && h) gauge->SetFillAmount(h->CarHealth);
  if (vc) vc->SetEnabled(true);
  if (vehicleCameraScript) vehicleCameraScript->playerCar = next;
  if (vehicleCamera) PlaceAtRoot(trafficSpawner.Get(), vehicleCamera->transform);
  if (vc) {
    vc->engineRunning = true;
    vc->StartEngine();
    VehicleKit::Get().SetControl(vc, true);
    if (vehicleCameraScript && h) {
      vehicleCameraScript->TPSHeight = h->Height;
      vehicleCameraScript->TPSDistance = h->Distance;
    }
    vc->StartEngineInstantly();
    VehicleKit::Get().RegisterPlayerVehicle(vc);
    vc->useFuelConsumption = true;
  }
  // Replaced before the health and nitro objects are told, so a lookup they make through this
  // controller finds the new car.
  playerCarController = vc;
  VitalsLink::Call(VitalsLink::kHealth, "updatePlayerCar");
  VitalsLink::Call(VitalsLink::kNitro, "UpdateCurrentCar");
  PlaceAtRoot(PlayerMinimapCamera.Get(), next->transform);
}

// Looked up from `PlayerCar` at each call, so the result follows a swap. It is null without a car
// or a body.
Rigidbody* KT_GamePlayHandler::PlayerBody() const { return PlayerCar ? PlayerCar->GetComponent<Rigidbody>() : nullptr; }
