#pragma once
// KT_GamePlayHandler: the controller of each driving scene. It reads the stored selection,
// spawns the chosen car, hands control to the player one frame later, runs the forced
// cruise until the first pedal press, the audio fade-in and the health bar, raises the pause
// and resume events, runs the game-over sequence of the highway modes and navigates to the
// other scenes.
//
// Entry: created -> first active (car spawned, not controllable) -> next frame gameStarted.
// Highway run: driving -> OnPlayerDied -> OnGameOver (1 s real time, OnPaused, best score,
// played count) -> the player leaves through a navigation operation.

#include "core/mode.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/image.h"
#include "platform/engine/light.h"
#include "platform/engine/reflection.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene_manager.h"
#include "platform/vehicle_kit.h"

class KT_PlayerHandler;
class ScreenFader;

// Only the open world's mode offer uses this list.
enum class GameMode { TimeAttack = 0, Bomb = 1, TillCrash = 2 };

class KT_GamePlayHandler : public Component {
 public:
  static KT_GamePlayHandler* Instance();
  static inline Event<> OnPaused;
  static inline Event<> OnResumed;
  // Back to a new run of the app, which has no controller yet.
  static void ResetInstance() { instance_ = {}; }

  DayOrNight dayOrNight = DayOrNight::Day;
  Mode mode = Mode::OneWay;
  Ref<Canvas> gameplayCanvas;
  Ref<Canvas> gameoverCanvas;
  Ref<Transform> spawnLocation;
  Ref<GameObject> player;
  int selectedCarIndex = 0;
  int selectedModeIndex = 0;
  float minimumSpeed = 20.0f;  // km/h of the forced cruise
  bool gameStarted = false;
  bool paused = false;
  int totalPlayedCount = 0;
  Ref<Image> health;
  Ref<AudioSource> gameplaySoundtrack;
  bool OneTimePressed = false;
  Ref<GameObject> loading;
  Ref<Light> directionalLight;
  Vector3 roadDirection{0, 0, 1};
  Ref<GameObject> WrongWayIndicator;
  Ref<VehicleCamera> vehicleCameraScript;
  // The object of the nitro controller, told through its UpdateCurrentCar operation which car
  // it boosts once that car is spawned.
  Ref<GameObject> nosController;
  Ref<Light> dirLight;
  Ref<GameObject> env;
  Ref<GameObject> PlayerCar;
  Ref<GameObject> mainCanvas;
  Ref<GameObject> vehicleCamera;
  Ref<GameObject> trafficSpawner;
  Ref<VehicleController> playerCarController;
  Ref<GameObject> PlayerMinimapCamera;
  Ref<GameObject> vehicleCanvas;
  Ref<ScreenFader> screenFader;
  Ref<PedalButton> GasBtn;
  Ref<PedalButton> BrakeBtn;
  Ref<PedalButton> LeftBtn;
  Ref<PedalButton> RightBtn;
  Ref<GameObject> ContinueBtn;
  Ref<GameObject> RestartBtn;
  Ref<GameObject> OpenWorldBtn;
  Ref<Rigidbody> rb;
  bool gameover = false;
  // Fields of the open-world features that this controller already keeps.
  float popupDelay = 30.0f;
  float autoAcceptTime = 9.0f;
  int lastMode = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void SpawnCar();
  Routine WaitForGameStart();
  Routine OnGameOver(float delayTime);
  void Paused();
  void MainMenu();
  void OpenWorld();
  void RestartGame();
  void GoToGarage();
  void GoToModes();
  void RemoveAllAds();
  void offCarButtonsPressing();
  void SetCarPosition(GameObject* car, Transform* spawnPoint, float heightOffset);
  void ShowMediumDelay();
  void ShowMediumBanner();
  void HideMediumbanner();

  bool IsHighway() const { return mode != Mode::OpenWorld; }
  // The player handler of the car spawned at start (`player`), looked up once per car.
  KT_PlayerHandler* DrivenHandler();
  // The forced cruise runs at `minimumSpeed` / kCruiseDivisor m/s (20 gives about 13.8 m/s):
  // a tuning ratio of the game's, not a unit conversion.
  static constexpr float kCruiseDivisor = 1.45f;
  static void describe(TypeBuilder<KT_GamePlayHandler>& t);

 private:
  static inline Ref<KT_GamePlayHandler> instance_;
  void SelectMode();
  void ConfigureTraffic();
  void ApplyShadowsForMemory();
  void ShowNavigationButtons();
  void StartSoundtrack();
  void FadeInAudio();
  void ForcedCruise();
  void UpdateHealthBar();
  void Navigate(int buildIndex);
  void HandlePlayerSpawned(KT_PlayerHandler* handler);
  void HandlePlayerDied(KT_PlayerHandler* handler);
  void RestartGameStartWait();
  ListenerId spawnedListener_, diedListener_, sceneListener_;
  Ref<KT_PlayerHandler> drivenHandler_;  // the handler of `player`, looked up once per car
  RoutineId gameStartWait_;  // the pending WaitForGameStart, if any
};
