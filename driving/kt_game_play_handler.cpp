/*
 * Drives one scene through engine callbacks and player-handler events. Awake turns the stored
 * selection into a mode and traffic setup, then Start spawns the car and begins a short wait that
 * ends by giving the player control. From then on Update works on the shared `player`, `rb` and
 * `paused` state for audio, cruise and health bar, while spawn and death events restart the wait
 * or begin the game-over routine. Leaving goes through Navigate, which restores the clock and
 * passes a build index to the loading object. Ads are asked for through one controller pointer
 * that is tested for null at each use.
 */
#include "driving/kt_game_play_handler.h"

#include "ads/kt_ads_controller.h"
#include "core/pref_keys.h"
#include "core/saturating.h"
#include "driving/kt_player_handler.h"
#include "menus/scene_changer.h"
#include "menus/screen_fader.h"
#include "platform/driving_template.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/tweens.h"
#include "platform/firebase.h"
#include "platform/services.h"

namespace {
// Device memory tiers, in MB: at most this much turns the scene light's shadows off, and
// the directional light has soft shadows from this much up.
constexpr int kNoSceneShadowsUpToMB = 6144;
constexpr int kSoftShadowsFromMB = 4100;
constexpr int kOpenWorldBuildIndex = 5;
// The health bar is full at 100 points of health, whatever the car's MaxHealth.
constexpr float kHealthBarFull = 100.0f;

// Fetched anew at each call, so a controller that appears or goes away during the scene is
// noticed. Callers must test the result for null.
KT_AdsController* Facade() { return KT_AdsController::Instance.Get(); }

void LogPlainEvent(const char* name) {
  if (FirebaseAnalytics* analytics = Services::GetAnalytics()) analytics->LogEvent(name);
}
}  // namespace

// Awake normally fills `instance_`; the search runs only when it is empty, such as for a caller
// that gets here before Awake. The result is null when the scene holds no controller.
KT_GamePlayHandler* KT_GamePlayHandler::Instance() {
  if (!instance_) instance_ = FindObjectOfType<KT_GamePlayHandler>();
  return instance_.Get();
}

// The order matters. `env` and the navigation buttons are decided by the mode set in the scene,
// because SelectMode replaces `mode` only afterwards. ConfigureTraffic must follow SelectMode,
// since it reads the final mode. The listener starts silent so that FadeInAudio can raise it.
void KT_GamePlayHandler::Awake() {
  instance_ = this;
  if (mode == Mode::OpenWorld && env) env->SetActive(true);
  Time::timeScale = 1.0f;
  AudioListener::volume = 0.0f;
  AudioListener::pause = false;
  StartSoundtrack();
  selectedCarIndex = PlayerPrefs::GetInt(PrefKeys::SelectedPlayerCarIndex, 0);
  selectedModeIndex = PlayerPrefs::GetInt(PrefKeys::SelectedModeIndex, 0);
  totalPlayedCount = PlayerPrefs::GetInt(PrefKeys::TotalPlayedCount, 0);
  if (mode != Mode::OpenWorld) ShowNavigationButtons();
  SelectMode();
  ConfigureTraffic();
  if (Device::systemMemorySize <= kNoSceneShadowsUpToMB && directionalLight && dirLight) dirLight->shadows = LightShadows::None;
}

// Plays one randomly drawn clip, looped, on a child object of this controller. An empty clip list
// leaves `gameplaySoundtrack` unset, so its users must allow for null.
void KT_GamePlayHandler::StartSoundtrack() {
  const auto& clips = DrivingTemplate::Get().Settings().gameplayClips;
  if (clips.empty()) return;
  GameObject* holder = GameObject::Create("GamePlay Soundtrack");
  holder->transform->SetParent(transform, false);
  AudioSource* source = holder->AddComponent<AudioSource>();
  source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
  source->volume = 0.3f;
  source->loop = true;
  // Keeps the music playing while AudioListener::pause holds the other sounds.
  source->ignoreListenerPause = true;
  source->Play();
  gameplaySoundtrack = source;
}

// A run started from the open world offers only Continue; other runs offer Restart and Open World
// instead. A missing flag counts as 0, which means not from the open world.
void KT_GamePlayHandler::ShowNavigationButtons() {
  bool fromOpenWorld = PlayerPrefs::GetInt(PrefKeys::ComingFromOpenWorld, 0) == 1;
  if (RestartBtn) RestartBtn->SetActive(!fromOpenWorld);
  if (OpenWorldBtn) OpenWorldBtn->SetActive(!fromOpenWorld);
  if (ContinueBtn) ContinueBtn->SetActive(fromOpenWorld);
}

// The table is indexed by the stored mode number, so its order must match Mode. Index 3 selects
// Bomb and logs EnterInBombMode; index 1 selects TwoWay and logs nothing, because its entry is
// null.
void KT_GamePlayHandler::SelectMode() {
  static const char* const events[] = {"EnterInTillCrashMode", nullptr, "EnterInTimeAttackMode", "EnterInBombMode",
                                       "EnterInOpenWorldMode"};
  // An index outside the list keeps the scene's own mode.
  if (selectedModeIndex < 0 || selectedModeIndex > 4) return;
  mode = static_cast<Mode>(selectedModeIndex);
  if (const char* event = events[selectedModeIndex]) LogPlainEvent(event);
}

// Here, while the scene is being created: the traffic places its cars, each lane with its
// direction, in its first Start, the frame after. The open world keeps its scene's traffic.
void KT_GamePlayHandler::ConfigureTraffic() {
  if (!IsHighway() || !trafficSpawner) return;
  // Written for one-way modes too, so a `twoWay` value left on in the scene is switched off.
  if (auto* traffic = trafficSpawner->GetComponent<HighwayTraffic>()) traffic->twoWay = mode == Mode::TwoWay;
}

// The events are static and can outlive this component, and two of the lambdas capture `this`. The
// ids are kept so that OnDisable can remove exactly these listeners; without that, an event could
// call into a dead controller.
void KT_GamePlayHandler::OnEnable() {
  sceneListener_ = SceneManager::sceneLoaded.Add([](Scene) {
    Time::timeScale = 1.0f;
    AudioListener::pause = false;
  });
  spawnedListener_ = KT_PlayerHandler::OnPlayerSpawned.Add([this](KT_PlayerHandler* h) { HandlePlayerSpawned(h); });
  diedListener_ = KT_PlayerHandler::OnPlayerDied.Add([this](KT_PlayerHandler* h) { HandlePlayerDied(h); });
}

void KT_GamePlayHandler::OnDisable() {
  SceneManager::sceneLoaded.Remove(sceneListener_);
  KT_PlayerHandler::OnPlayerSpawned.Remove(spawnedListener_);
  KT_PlayerHandler::OnPlayerDied.Remove(diedListener_);
}

// This limit acts on `directionalLight`, while the one in Awake acts on `dirLight`. With 5000 MB
// the first gets soft shadows and the second none; with 4096 MB both have none.
void KT_GamePlayHandler::ApplyShadowsForMemory() {
  if (!directionalLight) return;
  directionalLight->shadows = Device::systemMemorySize < kSoftShadowsFromMB ? LightShadows::None : LightShadows::Soft;
}

// SpawnCar has to come before the last two steps: `rb` is taken from the spawned `player`, and the
// nitro controller is told to look up the current car. The stored ramp count is set back to 3 at
// each scene start.
void KT_GamePlayHandler::Start() {
  PlayerPrefs::SetInt(PrefKeys::RampValue, 3);
  ApplyShadowsForMemory();
  if (gameplayCanvas) gameplayCanvas->SetEnabled(true);
  SpawnCar();
  RestartGameStartWait();
  if (KT_AdsController* ads = Facade()) ads->HideBigBannerAd();
  if (player) rb = player->GetComponent<Rigidbody>();
  if (nosController) nosController->SendMessage("UpdateCurrentCar");
}

// Spawns the selected catalogue car and points `player`, `PlayerCar` and `playerCarController` at
// it. The spawn needs an ads controller with an AdsManager and a catalogue that isn't empty;
// otherwise `player` keeps its earlier value and the other two fields are derived from that.
void KT_GamePlayHandler::SpawnCar() {
  KT_AdsController* ads = Facade();
  if (ads && ads->AdsManager) {
    const auto& cars = DrivingTemplate::Get().Cars();
    int index = selectedCarIndex;
    // The stored index may not fit the catalogue. With 10 cars, indexes 0 to 9 are kept, while 10
    // or -1 is logged and becomes 0.
    if (index < 0 || index >= static_cast<int>(cars.size())) {
      Debug::LogWarning("KT_GamePlayHandler: stored car index " + std::to_string(index) + " is not in the catalogue of " +
                        std::to_string(cars.size()) + " cars; spawning car 0");
      index = 0;
    }
    if (!cars.empty()) {
      VehicleSpawn spawn;
      spawn.templateName = cars[static_cast<size_t>(index)].templateName;
      spawn.position = spawnLocation ? spawnLocation->Position() : Vector3::Zero();
      spawn.rotation = spawnLocation ? spawnLocation->Rotation() : Quaternion::Identity();
      spawn.registerAsPlayer = true;
      // The engine runs but the controls stay off until WaitForGameStart turns them on.
      spawn.controllable = false;
      spawn.engineRunning = true;
      if (VehicleController* vc = VehicleKit::Get().Spawn(spawn)) player = vc->gameObject;
    }
  }
  PlayerCar = player;
  playerCarController = player ? player->GetComponent<VehicleController>() : nullptr;
  // Seconds between mode offers. The stored value, or 60 when there is none, replaces the field's
  // initial 30.
  popupDelay = static_cast<float>(PlayerPrefs::GetInt(PrefKeys::CallTimeInt, 60));
  if ((dayOrNight == DayOrNight::Night || dayOrNight == DayOrNight::Rainy) && playerCarController)
    playerCarController->lowBeamHeadLightsOn = true;
}

// A wait of zero seconds still suspends the routine, so Start finishes first. The controller is
// read after the wait, which means the car current at that moment gets control.
Routine KT_GamePlayHandler::WaitForGameStart() {
  co_await Seconds(0.0f);
  if (playerCarController) VehicleKit::Get().SetControl(playerCarController.Get(), true);
  gameStarted = true;
}

// Takes control away from the announced car and clears `gameStarted`, so the start wait runs again
// from the beginning.
void KT_GamePlayHandler::HandlePlayerSpawned(KT_PlayerHandler* handler) {
  gameStarted = false;
  if (handler->carController) VehicleKit::Get().SetControl(handler->carController.Get(), false);
  RestartGameStartWait();
}

// Each spawn restarts the wait: a superseded wait is stopped, so it never hands control over.
void KT_GamePlayHandler::RestartGameStartWait() {
  StopRoutine(gameStartWait_);
  gameStartWait_ = StartRoutine(WaitForGameStart());
}

// The handler argument is not needed, because OnGameOver finds the driven car's handler itself.
void KT_GamePlayHandler::HandlePlayerDied(KT_PlayerHandler*) { StartRoutine(OnGameOver(1.0f)); }

void KT_GamePlayHandler::Update() {
  FadeInAudio();
  ForcedCruise();
  UpdateHealthBar();
}

// Starts half a second after the level loads and moves the volume by at most 1 per second of game
// time, so full volume is reached after about 1.5 s. With a stored level of 0.4 the volume stays
// below 1, so the preference is still read each frame and later changes are followed. At 1 the
// method stops working.
void KT_GamePlayHandler::FadeInAudio() {
  if (AudioListener::volume < 1.0f && !paused && Time::timeSinceLevelLoad > 0.5f) {
    float target = PlayerPrefs::GetFloat(PrefKeys::Sound, 1.0f);
    AudioListener::volume = Mathf::MoveTowards(AudioListener::volume, target, Time::deltaTime);
  }
}

// Overwrites the whole velocity each frame, sideways and vertical parts included, so the car runs
// straight along +z whatever the physics did. It ends once `OneTimePressed` is set.
void KT_GamePlayHandler::ForcedCruise() {
  if (!IsHighway() || OneTimePressed || !rb) return;
  rb->velocity = Vector3(0.0f, 0.0f, minimumSpeed / kCruiseDivisor);
}

KT_PlayerHandler* KT_GamePlayHandler::DrivenHandler() {
  return KT_PlayerHandler::HandlerUnder(player.Get(), drivenHandler_);
}

// Health 75 gives a fill of 0.75. A negative value is not drawn, so the bar keeps its last fill.
// The open world is excluded here and handles its gauge through VitalsLink.
void KT_GamePlayHandler::UpdateHealthBar() {
  if (!IsHighway() || !player || !health) return;
  KT_PlayerHandler* handler = DrivenHandler();
  if (handler && handler->currenthealth / kHealthBarFull >= 0.0f) health->SetFillAmount(handler->currenthealth / kHealthBarFull);
}

// Toggles between the two states. The flag flips before the event is raised, so a listener that
// reads `paused` sees the new state. The clock is not touched here. The banner shows during the
// pause, and an interstitial is asked for on resume.
void KT_GamePlayHandler::Paused() {
  bool wasPaused = paused;
  paused = !paused;
  if (wasPaused) {
    OnResumed.Invoke();
    if (KT_AdsController* ads = Facade()) {
      ads->HideBigBannerAd();
      ads->PlayIntAd();
    }
  } else {
    OnPaused.Invoke();
    if (KT_AdsController* ads = Facade()) ads->ShowBigBannerAd();
  }
}

// Hides the driving canvas at once, then waits in real time, so a slowed or stopped clock cannot
// hold up the end of the run. OnPaused is raised without changing `paused`.
Routine KT_GamePlayHandler::OnGameOver(float delayTime) {
  if (gameplayCanvas) gameplayCanvas->SetEnabled(false);
  co_await RealSeconds(delayTime);
  OnPaused.Invoke();
  if (IsHighway()) {
    KT_PlayerHandler* handler = DrivenHandler();
    float score = handler ? handler->score : 0.0f;
    PlayerPrefs::SetInt(PrefKeys::BestScore(mode), static_cast<int>(std::trunc(score)));
  }
  // Saturating, so a count at the int maximum stays there instead of wrapping to a negative
  // number.
  totalPlayedCount = Saturating::Add(totalPlayedCount, 1);
  PlayerPrefs::SetInt(PrefKeys::TotalPlayedCount, totalPlayedCount);
}

// Shared by the operations that leave the scene. It loads nothing itself: the SceneChanger on
// `loading` gets the target index, and without a `loading` object the scene stays. The index is
// set after the activation, so code run by the activation itself still sees the earlier index.
void KT_GamePlayHandler::Navigate(int buildIndex) {
  Time::timeScale = 1.0f;
  if (gameplayCanvas) gameplayCanvas->SetEnabled(true);
  if (!loading) return;
  loading->SetActive(true);
  if (auto* changer = loading->GetComponent<SceneChanger>()) changer->SceneIndex = buildIndex;
}

// The clock goes back to 1 before the interstitial is asked for: the ad manager restores the
// clock it finds at the request, and a clock still stopped by the results page would then
// stay stopped and the loading screen would never finish.
void KT_GamePlayHandler::MainMenu() {
  Navigate(1);
  if (KT_AdsController* ads = Facade()) ads->PlayIntAd();
}

// Stores 4, the open world's number in SelectMode, so that the next scene's Awake selects that
// mode.
void KT_GamePlayHandler::OpenWorld() {
  PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, 4);
  Navigate(kOpenWorldBuildIndex);
  if (KT_AdsController* ads = Facade()) ads->PlayIntAd();
}

// Reuses the active scene's build index and leaves the stored mode alone, so the same mode starts
// again.
void KT_GamePlayHandler::RestartGame() {
  Navigate(SceneManager::GetActiveScene().buildIndex);
  if (KT_AdsController* ads = Facade()) {
    ads->HideBigBannerAd();
    ads->PlayIntAd();
  }
}

// Only leaves a flag in the preferences; no scene change starts here. GoToModes works the same
// way.
void KT_GamePlayHandler::GoToGarage() { PlayerPrefs::SetInt(PrefKeys::GoToGarage, 1); }
void KT_GamePlayHandler::GoToModes() { PlayerPrefs::SetInt(PrefKeys::GoToModes, 1); }

void KT_GamePlayHandler::RemoveAllAds() {
  if (KT_AdsController* ads = Facade()) ads->RemoveAllAds();
}

// Releases the on-screen pedals and steering. The water sequence calls it so that a button held at
// that moment does not go on driving the car.
void KT_GamePlayHandler::offCarButtonsPressing() {
  if (mode != Mode::OpenWorld) return;
  for (PedalButton* b : {GasBtn.Get(), BrakeBtn.Get(), LeftBtn.Get(), RightBtn.Get()})
    if (b) b->pressing = false;
}

// Places a car at a spawn point, at rest when it has a body. Such a car takes only the point's
// yaw, so a point rotated (10, 90, 0) gives (0, 90, 0) and the car stands level. A car without a
// body takes the full rotation.
void KT_GamePlayHandler::SetCarPosition(GameObject* car, Transform* spawnPoint, float heightOffset) {
  if (!car || !spawnPoint) return;
  Vector3 target = spawnPoint->Position() + Vector3::Up() * heightOffset;
  Quaternion yawOnly = Quaternion::Euler(0.0f, spawnPoint->EulerAngles().y, 0.0f);
  if (auto* body = car->GetComponent<Rigidbody>()) {
    // Kinematic during the move, so forces and collisions do not act on the body while it is being
    // placed.
    body->isKinematic = true;
    body->velocity = Vector3::Zero();
    body->angularVelocity = Vector3::Zero();
    car->transform->SetPosition(target);
    car->transform->SetRotation(yawOnly);
    body->isKinematic = false;
    return;
  }
  car->transform->SetPosition(target);
  car->transform->SetRotation(spawnPoint->Rotation());
}

// SetUpdate(true) runs the delay on unscaled time, so it also elapses while the game clock is
// stopped. The callback tests its Ref because the controller may be gone after half a second.
void KT_GamePlayHandler::ShowMediumDelay() {
  Tweens::DelayedCall(0.5f, [self = Ref<KT_GamePlayHandler>(this)] {
    if (self) self->ShowMediumBanner();
  }).SetUpdate(true).SetTarget(this);
}

void KT_GamePlayHandler::ShowMediumBanner() {
  if (KT_AdsController* ads = Facade()) ads->ShowBigBannerAd();
}

void KT_GamePlayHandler::HideMediumbanner() {
  if (KT_AdsController* ads = Facade()) ads->HideBigBannerAd();
}

void KT_GamePlayHandler::describe(TypeBuilder<KT_GamePlayHandler>& t) {
  using G = KT_GamePlayHandler;
  // The label order must follow the enum values, just as SelectMode's numbers do: in `mode`,
  // position 3 is Bomb in both places.
  t.field("dayOrNight", &G::dayOrNight, {"Day", "Night", "Rainy", "Snowy"})
      .field("mode", &G::mode, {"OneWay", "TwoWay", "TimeAttack", "Bomb", "OpenWorld"})
      .field("gameplayCanvas", &G::gameplayCanvas)
      .field("gameoverCanvas", &G::gameoverCanvas)
      .field("spawnLocation", &G::spawnLocation)
      .field("player", &G::player)
      .field("selectedCarIndex", &G::selectedCarIndex)
      .field("selectedModeIndex", &G::selectedModeIndex)
      .field("minimumSpeed", &G::minimumSpeed)
      .field("gameStarted", &G::gameStarted)
      .field("paused", &G::paused)
      .field("totalPlayedCount", &G::totalPlayedCount)
      .field("health", &G::health)
      .field("gameplaySoundtrack", &G::gameplaySoundtrack)
      .field("OneTimePressed", &G::OneTimePressed)
      .field("loading", &G::loading)
      .field("directionalLight", &G::directionalLight)
      .field("roadDirection", &G::roadDirection)
      .field("WrongWayIndicator", &G::WrongWayIndicator)
      .field("vehicleCameraScript", &G::vehicleCameraScript)
      .field("nosController", &G::nosController)
      .field("dirLight", &G::dirLight)
      .field("env", &G::env)
      .field("PlayerCar", &G::PlayerCar)
      .field("mainCanvas", &G::mainCanvas)
      .field("vehicleCamera", &G::vehicleCamera)
      .field("trafficSpawner", &G::trafficSpawner)
      .field("playerCarController", &G::playerCarController)
      .field("PlayerMinimapCamera", &G::PlayerMinimapCamera)
      .field("vehicleCanvas", &G::vehicleCanvas)
      .field("screenFader", &G::screenFader)
      .field("GasBtn", &G::GasBtn)
      .field("BrakeBtn", &G::BrakeBtn)
      .field("LeftBtn", &G::LeftBtn)
      .field("RightBtn", &G::RightBtn)
      .field("ContinueBtn", &G::ContinueBtn)
      .field("RestartBtn", &G::RestartBtn)
      .field("OpenWorldBtn", &G::OpenWorldBtn)
      .field("rb", &G::rb)
      .field("gameover", &G::gameover)
      .field("popupDelay", &G::popupDelay)
      .field("autoAcceptTime", &G::autoAcceptTime)
      .field("lastMode", &G::lastMode)
      .op("Paused", &G::Paused)
      .op("MainMenu", &G::MainMenu)
      .op("OpenWorld", &G::OpenWorld)
      .op("RestartGame", &G::RestartGame)
      .op("GoToGarage", &G::GoToGarage)
      .op("GoToModes", &G::GoToModes)
      .op("RemoveAllAds", &G::RemoveAllAds)
      .op("SpawnCar", &G::SpawnCar)
      .op("offCarButtonsPressing", &G::offCarButtonsPressing)
      .op("ShowMediumDelay", &G::ShowMediumDelay)
      .op("ShowMediumBanner", &G::ShowMediumBanner)
      .op("HideMediumbanner", &G::HideMediumbanner);
}
