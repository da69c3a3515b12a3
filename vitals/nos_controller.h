#pragma once
// nosController: the nitro stock and boost. A boost needs a charge and a gauge of at least
// 98; when the normal stock is empty the button offers three charges for a rewarded ad. A
// race stock replaces the normal stock between StartRaceMission and EndtRaceMission.
//
// Boost: idle -> Boost() with a charge and gauge >= 98 -> running -> ExitNos() (gauge below
// 10, empty tank, wreck, water, car change) -> idle.

#include "core/pref_keys.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"
#include "platform/vehicle_kit.h"

class KT_PedalButton;
class KT_GamePlayHandler;

class nosController : public Component {
 public:
  static inline Ref<nosController> instance;
  static constexpr const char* NOS_KEY = PrefKeys::NosCount;
  static constexpr const char* RACE_NOS_KEY = PrefKeys::RaceNosCount;

  Ref<KT_PedalButton> NosBtn;
  Ref<KT_PedalButton> GasBtn;
  bool NosRUnning = false;
  Ref<Image> NosFill;
  float nosAmount = 1.0f;
  Ref<VehicleController> CurrentPlayerCar;
  Ref<KT_GamePlayHandler> gameManager;
  int NosCount = 3;
  int RaceNosCount = 1;
  Ref<Text> NosCountText;
  bool Racing = false;
  Ref<GameObject> VidIcon;

  void Start() override;
  void Update() override;

  void Boost();
  void ExitNos();
  void UpdateCurrentCar();
  void incrementOfNos();
  void CheckNos();
  void IncrementRaceNos();
  void StartRaceMission();
  void EndtRaceMission();

  static constexpr float kBoostGauge = 98.0f;
  static constexpr float kExitGauge = 10.0f;
  static constexpr float kBoostFov = 70.0f;
  static constexpr float kNormalFov = 52.0f;
  static void describe(TypeBuilder<nosController>& t);

 private:
  void ShowCount(int count);
  // Shows the normal stock, or an empty text and the video icon when it is 0.
  void ShowNormalStock();
  void BeginBoost();
  void SetCameraFov(float fov);
};
