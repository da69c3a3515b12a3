/*
 * Runs the menu scene from its stored settings: Awake checks the saved selection, builds the
 * showroom cars, displays one and opens the main panel, and Start then applies a request to open
 * at the garage or the modes. The catalogue, createdCars, currentCarControllers and
 * currentModAppliers share one index, carIndex, so SpawnCar can go from a car's price to its
 * object. Paging changes only carIndex; SelectCar, which SelectScene also calls, stores it.
 * EnableMenu swaps panels and also sets the banner and lastActiveMenu. Ad calls go through the
 * facade and are skipped when it is absent.
 */
#include "menus/kt_main_menu_handler.h"

#include <string>
#include "ads/ads_manager.h"
#include "analytics/fire_base_event.h"
#include "ads/kt_ads_controller.h"
#include "core/datasaver.h"
#include "core/mode.h"
#include "core/pref_keys.h"
#include "menus/scene_changer.h"
#include "platform/driving_template.h"
#include "platform/engine/application.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"
#include "platform/web.h"

namespace {
// Compared with the index SelectScene receives, so it must follow the open-world scene if the
// build's scene order changes.
constexpr int kOpenWorldScene = 5;

// Both set and the same object: two unset panels are not "the same panel".
bool Is(const Ref<GameObject>& a, const Ref<GameObject>& b) { return a && a == b; }

void Show(const Ref<GameObject>& panel, bool on) {
  if (GameObject* go = panel.Get()) go->SetActive(on);
}

KT_AdsController* Facade() { return KT_AdsController::Instance.Get(); }

// The facade's ad manager, or null when either is missing (ad calls are then skipped).
AdsManager* Manager() {
  KT_AdsController* facade = Facade();
  return facade ? facade->AdsManager.Get() : nullptr;
}

void ShowBanner() {
  if (KT_AdsController* f = Facade()) f->ShowBigBannerAd();
}

void HideBanner() {
  if (KT_AdsController* f = Facade()) f->HideBigBannerAd();
}

void SendEvent(const char* name) { FireBase_Event::Send(name); }

const std::vector<CarEntry>& Catalogue() { return DrivingTemplate::Get().Cars(); }
}  // namespace

// Awake sets the handle; a caller that comes earlier triggers a scene search, whose result is
// kept. The answer is null when the search finds nothing.
KT_MainMenuHandler* KT_MainMenuHandler::Instance() {
  if (!instance_) instance_ = FindObjectOfType<KT_MainMenuHandler>();
  return instance_.Get();
}

void KT_MainMenuHandler::Awake() {
  instance_ = this;
  Show(Garage, true);
  // Time scale and listener pause are global and outlive a scene, so a drive left while paused
  // would otherwise freeze and mute the menu.
  Time::timeScale = 1.0f;
  AudioListener::pause = false;
  CreateSoundtrack();
  // These three steps depend on their order: ReadSelection makes carIndex fit the catalogue,
  // CreateCars fills the lists, and SpawnCar reads both.
  ReadSelection();
  CreateCars();
  SpawnCar();
  EnableMenu(mainmenu);
  // EnableMenu(mainmenu) may just have shown this offer through checkToShowRemoveAdPanel, so it
  // has to be hidden afterwards.
  Show(RemoveAdPanel, false);
  if (MenuNameText) MenuNameText->text = PlayerPrefs::GetString(PrefKeys::InputData, "");
  PlayerPrefs::SetInt(PrefKeys::Privacy, 1);
  if (PlayerPrefs::GetInt(PrefKeys::OnetimenameSet, 0) != 1) {
    Debug::Log("SpinWheel");
    Show(DailyReward, true);
    ShowBanner();
    Show(StorePlusBtn, false);
  }
  // Must come before CheckMusic, which reads the volume that SaveOneTime stores on a first run.
  if (PlayerPrefs::GetInt(PrefKeys::OnceAdded, 0) != 1) SaveOneTime();
  ShowBanner();
  CheckMusic();
}

void KT_MainMenuHandler::Start() {
  CheckToShowScreen();
  CheckModeEnabling();
}

void KT_MainMenuHandler::CreateSoundtrack() {
  const auto& clips = DrivingTemplate::Get().Settings().mainMenuClips;
  if (clips.empty()) return;
  GameObject* go = GameObject::Create("Main Menu Soundtrack");
  go->transform->SetParent(transform, false);
  AudioSource* source = go->AddComponent<AudioSource>();
  // Range's upper bound has to be exclusive for this to stay inside the list: three clips give
  // indexes 0 to 2.
  source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
  source->volume = 1.0f;
  source->loop = true;
  // Detached from the listener's pause and volume, the music keeps its own volume of 1 whatever
  // CheckMusic or the slider writes to AudioListener.
  source->ignoreListenerPause = true;
  source->ignoreListenerVolume = true;
  source->Play();
  mainMenuSoundtrack = source;
}

// A stored selection outside the catalogue or the modes (an older install, a hand edit)
// opens the menu at the first car and the first mode, with one warning each.
void KT_MainMenuHandler::ReadSelection() {
  carIndex = PlayerPrefs::GetInt(PrefKeys::SelectedPlayerCarIndex, 0);
  const int cars = static_cast<int>(Catalogue().size());
  // An empty catalogue fails this test even for index 0; carIndex is then 0 and SpawnCar returns
  // at its own bounds check.
  if (carIndex < 0 || carIndex >= cars) {
    Debug::LogWarning("KT_MainMenuHandler: stored car index " + std::to_string(carIndex) + " is not a car of the catalogue (0 to " +
                      std::to_string(cars - 1) + "); showing car 0");
    carIndex = 0;
    PlayerPrefs::SetInt(PrefKeys::SelectedPlayerCarIndex, 0);
  }
  int mode = PlayerPrefs::GetInt(PrefKeys::SelectedModeIndex, 0);
  if (mode < 0 || mode > static_cast<int>(Mode::OpenWorld)) {
    Debug::LogWarning("KT_MainMenuHandler: stored mode index " + std::to_string(mode) + " is not a mode (0 to 4); using 0");
    PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, 0);
  }
}

void KT_MainMenuHandler::CreateCars() {
  const auto& cars = Catalogue();
  // Sized before the loop so that a failed spawn leaves an empty slot: if entry 1 of 3 fails,
  // entry 2 still sits at index 2.
  createdCars.assign(cars.size(), {});
  currentCarControllers.assign(cars.size(), {});
  currentModAppliers.assign(cars.size(), {});
  Vector3 at = carSpawnLocation ? carSpawnLocation->Position() : Vector3{};
  Quaternion turn = carSpawnLocation ? carSpawnLocation->Rotation() : Quaternion::Identity();
  for (size_t i = 0; i < cars.size(); ++i) {
    VehicleSpawn spawn{cars[i].templateName, at, turn, false, false, false};
    VehicleController* car = VehicleKit::Get().Spawn(spawn);
    if (!car) continue;
    // A showroom car stands on its turntable: no gravity pulls it off the display.
    if (Rigidbody* body = car->gameObject->GetComponent<Rigidbody>()) body->isKinematic = true;
    createdCars[i] = car->gameObject;
    car->gameObject->SetActive(false);
    currentCarControllers[i] = car;
    currentModAppliers[i] = car->gameObject->GetComponent<ModApplier>();
  }
}

// The key comes from the object's name, not the index, so reordering the catalogue keeps
// purchases, while renaming a car's object loses them.
std::string KT_MainMenuHandler::OwnedKey(int index) const {
  GameObject* car = index >= 0 && index < CarCount() ? createdCars[static_cast<size_t>(index)].Get() : nullptr;
  return PrefKeys::Owned(car ? car->name : std::string());
}

bool KT_MainMenuHandler::Owned(int index) const { return PlayerPrefs::GetInt(OwnedKey(index), 0) == 1; }

void KT_MainMenuHandler::ShowOwnership(bool owned, int price) {
  Show(buyCarButton, !owned);
  Show(LockImage, !owned);
  Show(selectCarButton, owned);
  Show(modCarPanel, owned);
  if (!buyCarText) return;
  if (owned) {
    buyCarText->text.clear();
    return;
  }
  priceText_ = std::to_string(price);
  buyCarText->text = priceText_;
}

void KT_MainMenuHandler::SpawnCar() {
  const auto& cars = Catalogue();
  if (carIndex < 0 || carIndex >= CarCount() || carIndex >= static_cast<int>(cars.size())) return;
  const CarEntry& entry = cars[static_cast<size_t>(carIndex)];
  // Free and pre-unlocked cars are recorded as owned before Owned reads the same key below, so a
  // price of 0 shows the select button at once.
  if (entry.price < 1 || entry.unlocked) PlayerPrefs::SetInt(OwnedKey(carIndex), 1);
  ShowOwnership(Owned(carIndex), entry.price);
  for (const Ref<GameObject>& ref : createdCars) {
    GameObject* car = ref.Get();
    // Only an active car needs hiding. It is put back at the spawn pose, so movement while on
    // display does not carry over to its next showing.
    if (!car || !car->activeSelf()) continue;
    car->SetActive(false);
    if (carSpawnLocation) {
      car->transform->SetPosition(carSpawnLocation->Position());
      car->transform->SetRotation(carSpawnLocation->Rotation());
    }
  }
  if (GameObject* shown = createdCars[static_cast<size_t>(carIndex)].Get()) shown->SetActive(true);
  currentCar = currentCarControllers[static_cast<size_t>(carIndex)];
  ModApplier* mods = currentModAppliers[static_cast<size_t>(carIndex)].Get();
  // A car without a ModApplier clears carRendrer, so the renderer of the car shown before is not
  // kept.
  carRendrer = mods ? mods->bodyRenderer : Ref<Renderer>();
  if (Renderer* body = carRendrer.Get()) body->receiveShadows = false;
  if (vehicleNameText) vehicleNameText->text = entry.name;
}

void KT_MainMenuHandler::PositiveCarIndex() {
  if (CarCount() == 0) return;
  // Wraps past the last car: with 4 cars, index 3 goes to 0, and NegativeCarIndex takes 0 back to
  // 3.
  carIndex = carIndex + 1 >= CarCount() ? 0 : carIndex + 1;
  SpawnCar();
}

void KT_MainMenuHandler::NegativeCarIndex() {
  if (CarCount() == 0) return;
  carIndex = carIndex - 1 < 0 ? CarCount() - 1 : carIndex - 1;
  SpawnCar();
}

void KT_MainMenuHandler::BuyCar() {
  if (carIndex < 0 || carIndex >= CarCount()) return;
  // A car already owned is never paid for again (a second tap before the panel changed).
  if (Owned(carIndex)) return SpawnCar();
  const int price = Catalogue()[static_cast<size_t>(carIndex)].price;
  DATASAVER* wallet = DATASAVER::instance.Get();
  // Without a DATASAVER the balance is read from, and below written to, the stored currency
  // directly.
  const int coins = wallet ? wallet->Coins() : PlayerPrefs::GetInt(PrefKeys::Currency, 0);
  // An exact balance is enough: 1000 coins for a price of 1000 leaves 0.
  if (coins >= price) {
    if (wallet) wallet->SetCoins(coins - price);
    else PlayerPrefs::SetInt(PrefKeys::Currency, coins - price);
    PlayerPrefs::SetInt(OwnedKey(carIndex), 1);
    // Redraws the same car so that its buy button gives way to the select button.
    SpawnCar();
    return;
  }
  Show(notEnoughCashPanel, true);
  ShowBanner();
}

// Marks each showroom car as owned and sets a separate flag, which checkToShowUnlockAllCarPanel
// reads to hide the offer.
void KT_MainMenuHandler::UnlockAllCars() {
  for (int i = 0; i < CarCount(); ++i) PlayerPrefs::SetInt(OwnedKey(i), 1);
  PlayerPrefs::SetInt(PrefKeys::UnlockAllCars, 1);
  PlayerPrefs::Save();
  SpawnCar();
}

void KT_MainMenuHandler::SelectCar() { PlayerPrefs::SetInt(PrefKeys::SelectedPlayerCarIndex, carIndex); }

void KT_MainMenuHandler::TryNowCar() {
  AdsManager* ads = Manager();
  if (!ads) return;
  // The ad may finish after the menu has gone, so the callback holds a Ref instead of this and
  // does nothing if the Ref is empty by then.
  Ref<KT_MainMenuHandler> self = this;
  ads->ShowRewardedWithLoading(
      [self] {
        if (KT_MainMenuHandler* menu = self.Get()) menu->GiveOneFreeDrive();
      },
      false);
}

// Opens the mode panel without writing an ownership key, so the car stays for sale; SelectScene
// later stores it as the selected car all the same.
void KT_MainMenuHandler::GiveOneFreeDrive() { EnableMenu(modsSelectionMenu); }

// Modes 0, 2 and 3 each need their flag on the ad manager and are refused when there is no
// manager; other numbers pass unchecked. The click event is sent first, so refused presses are
// counted too.
void KT_MainMenuHandler::SelectMode(int modeIndex) {
  AdsManager* ads = Manager();
  bool allowed = true;
  switch (modeIndex) {
    case 0: SendEvent("TillCrashModeClick"), allowed = ads && ads->TillCrashBool; break;
    case 2: SendEvent("TimeAttackModeClick"), allowed = ads && ads->TimeAttackBool; break;
    case 3: SendEvent("BombModeClick"), allowed = ads && ads->BombBool; break;
    default: break;
  }
  if (!allowed) return;
  PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, modeIndex);
  EnableMenu(sceneSelectionMenu);
}

// Accepts 1 up to the scene count minus one: a build of 6 scenes allows 1 to 5.
void KT_MainMenuHandler::SelectScene(int levelIndex) {
  // A button naming a scene the build does not list would end the app in the loader.
  if (levelIndex < 1 || levelIndex >= SceneManager::SceneCountInBuildSettings()) {
    Debug::LogWarning("KT_MainMenuHandler.SelectScene: no driving scene " + std::to_string(levelIndex) + " in the build; staying in the menu");
    return;
  }
  // Tested before anything is stored, so a refused press leaves the selection and the panel as
  // they were.
  if (levelIndex == kOpenWorldScene) {
    SendEvent("OpenWorldModeClick");
    AdsManager* ads = Manager();
    if (!ads || !ads->isOpenWorldBool) return;
  }
  SelectCar();
  EnableMenu(loadingScreen);
  // Loading is not started here: the scene number is handed to the SceneChanger on the loading
  // panel, if it has one.
  if (GameObject* loading = loadingScreen.Get())
    if (SceneChanger* changer = loading->GetComponent<SceneChanger>()) changer->SceneIndex = levelIndex;
  // Open world replaces the mode stored by SelectMode; the other scenes keep it.
  if (levelIndex == kOpenWorldScene) {
    PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, static_cast<int>(Mode::OpenWorld));
    PlayerPrefs::SetInt(PrefKeys::ComingFromOpenWorld, 1);
  } else {
    PlayerPrefs::SetInt(PrefKeys::ComingFromOpenWorld, 0);
  }
}

void KT_MainMenuHandler::CheckModeEnabling() {
  AdsManager* ads = Manager();
  const bool openWorld = ads && ads->isOpenWorldBool;
  Show(OpenWorldEnableImage, openWorld);
  // This order belongs to DisableImageModes, not to SelectMode's numbers: time attack is entry 1
  // here but mode 2 there. Without an ad manager all four count as disabled.
  const bool off[4] = {!(ads && ads->TillCrashBool), !(ads && ads->TimeAttackBool), !(ads && ads->BombBool), !openWorld};
  for (size_t i = 0; i < DisableImageModes.size() && i < 4; ++i) Show(DisableImageModes[i], off[i]);
}

// The panel is taken by value because BackToLastMenu passes lastActiveMenu itself, which is
// assigned below.
void KT_MainMenuHandler::EnableMenu(Ref<GameObject> activeMenu) {
  if (Is(activeMenu, mainmenu)) {
    Debug::Log("check");
    checkToShowRemoveAdPanel();
  }
  // The store is left out so that leaving it returns to the panel it was opened from: car
  // selection, store, back gives car selection.
  if (!Is(activeMenu, StorePanel)) lastActiveMenu = activeMenu;
  // A panel in neither group, such as the spinner or RewardPanel, leaves the banner as it was.
  if (Is(activeMenu, PlayerProfile) || Is(activeMenu, Exit) || Is(activeMenu, SettingPanrl) || Is(activeMenu, sceneSelectionMenu))
    ShowBanner();
  else if (Is(activeMenu, mainmenu) || Is(activeMenu, carSelectionMenu) || Is(activeMenu, StorePanel) ||
           Is(activeMenu, modsSelectionMenu))
    HideBanner();
  if (GameObject* panel = activeMenu.Get()) Debug::Log(panel->name);
  Show(StorePlusBtn, !(Is(activeMenu, DailyReward) || Is(activeMenu, SettingPanrl) || Is(activeMenu, StorePanel) ||
                       Is(activeMenu, spinner)));
  if (Is(activeMenu, carSelectionMenu)) {
    Show(mainCamera, false);
    checkToShowUnlockAllCarPanel();
  }
  if (Is(activeMenu, modsSelectionMenu)) CheckModeEnabling();
  // The requested panel is hidden here too, so it must be shown after this loop. An unset argument
  // leaves the whole list hidden.
  for (const Ref<GameObject>* panel : {&SettingPanrl, &StorePanel, &mainmenu, &carSelectionMenu, &modsSelectionMenu,
                                       &sceneSelectionMenu, &coinsMenu, &loadingScreen, &DailyReward, &PlayerProfile, &Exit,
                                       &RewardPanel})
    Show(*panel, false);
  Show(SpinWheel, Is(activeMenu, spinner));
  Debug::Log("checka");
  Show(activeMenu, true);
  if (Is(activeMenu, modsSelectionMenu)) BestScores();
}

// Finds the field through a table of member pointers, so the result points into this handler and
// not to a copy. Matching is case-sensitive: "PlayerProfile" is listed, the separate playerprofile
// field is not. An unknown name gives null.
Ref<GameObject>* KT_MainMenuHandler::PanelField(const std::string& panelName) {
  struct Entry {
    const char* fieldName;
    Ref<GameObject> KT_MainMenuHandler::*field;
  };
  static const Entry kPanels[] = {
      {"mainmenu", &KT_MainMenuHandler::mainmenu}, {"carSelectionMenu", &KT_MainMenuHandler::carSelectionMenu},
      {"modsSelectionMenu", &KT_MainMenuHandler::modsSelectionMenu},
      {"sceneSelectionMenu", &KT_MainMenuHandler::sceneSelectionMenu}, {"StorePanel", &KT_MainMenuHandler::StorePanel},
      {"SettingPanrl", &KT_MainMenuHandler::SettingPanrl}, {"PlayerProfile", &KT_MainMenuHandler::PlayerProfile},
      {"Exit", &KT_MainMenuHandler::Exit}, {"DailyReward", &KT_MainMenuHandler::DailyReward},
      {"spinner", &KT_MainMenuHandler::spinner}, {"RewardPanel", &KT_MainMenuHandler::RewardPanel},
      {"coinsMenu", &KT_MainMenuHandler::coinsMenu}};
  for (const Entry& e : kPanels)
    if (panelName == e.fieldName) return &(this->*e.field);
  return nullptr;
}

void KT_MainMenuHandler::EnableMenuNamed(const std::string& panelField) {
  if (Ref<GameObject>* panel = PanelField(panelField)) return EnableMenu(*panel);
  Debug::LogError("KT_MainMenuHandler.EnableMenuNamed: no panel field named \"" + panelField + "\"");
}

void KT_MainMenuHandler::BackToLastMenu() {
  EnableMenu(lastActiveMenu ? lastActiveMenu : mainmenu);
  if (Is(lastActiveMenu, carSelectionMenu)) Show(mainCamera, false);
}

void KT_MainMenuHandler::BackOfModeSel() {
  EnableMenu(carSelectionMenu);
  Show(modsSelectionMenu, false);
}

// A garage request wins when both flags are set. Both are cleared at the end, used or not, so a
// request lasts for one menu visit.
void KT_MainMenuHandler::CheckToShowScreen() {
  Ref<GameObject> target;
  if (PlayerPrefs::GetInt(PrefKeys::GoToGarage, 0) == 1) target = carSelectionMenu;
  else if (PlayerPrefs::GetInt(PrefKeys::GoToModes, 0) == 1) target = modsSelectionMenu;
  if (target) {
    EnableMenu(target);
    Show(mainCamera, false);
    Show(garageCamera, true);
  }
  PlayerPrefs::SetInt(PrefKeys::GoToGarage, 0);
  PlayerPrefs::SetInt(PrefKeys::GoToModes, 0);
}

void KT_MainMenuHandler::checkToShowRemoveAdPanel() { Show(RemoveAdPanel, PlayerPrefs::GetInt(PrefKeys::RemoveAds, 0) != 1); }

void KT_MainMenuHandler::checkToShowUnlockAllCarPanel() {
  Show(UnlockAllCarPanel, PlayerPrefs::GetInt(PrefKeys::UnlockAllCars, 0) != 1);
}

void KT_MainMenuHandler::BestScores() {
  if (bestScoreOneWay) bestScoreOneWay->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::BestScoreOneWay, 0));
  if (bestScoreTimeLeft) bestScoreTimeLeft->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::BestScoreTimeAttack, 0));
  if (bestScoreBomb) bestScoreBomb->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::BestScoreBomb, 0));
}

// First-run defaults, including a balance of 1000. OnceAdded keeps Awake from calling this again,
// which would overwrite the player's coins.
void KT_MainMenuHandler::SaveOneTime() {
  PlayerPrefs::SetInt(PrefKeys::Currency, 1000);
  AudioListener::volume = 1.0f;
  PlayerPrefs::SetFloat(PrefKeys::Sound, 1.0f);
  PlayerPrefs::SetString(PrefKeys::InputData, "NAME");
  QualitySettings::SetQualityLevel(1);
  PlayerPrefs::SetInt(PrefKeys::QualityLevel, 1);
  PlayerPrefs::SetInt(PrefKeys::OnceAdded, 1);
  CheckMusic();
}

// A setting never stored counts as volume 0. The slider is moved without notifying, so showing the
// value raises no change event that would write it back.
void KT_MainMenuHandler::CheckMusic() {
  float sound = PlayerPrefs::GetFloat(PrefKeys::Sound, 0.0f);
  if (Slider* slider = MusicSlider.Get()) slider->SetValueWithoutNotify(sound);
  AudioListener::volume = sound;
}

// The argument is ignored and the slider is read instead; with no slider set, the volume becomes
// 0.
void KT_MainMenuHandler::OnMusicValueChanged(float) {
  float value = MusicSlider ? MusicSlider->Value() : 0.0f;
  AudioListener::volume = value;
  PlayerPrefs::SetFloat(PrefKeys::Sound, value);
}

// Opens the wheel on the first call only; once NotSpin is stored, later calls just hide the
// banner.
void KT_MainMenuHandler::collectDailyReward() {
  if (PlayerPrefs::GetInt(PrefKeys::NotSpin, 0) != 1) {
    Show(spinner, true);
    Show(spinPrize, true);
    Show(mainCamera, false);
    Show(mainmenu, false);
    EnableMenu(spinner);
    Show(RemoveAdPanel, false);
  }
  PlayerPrefs::SetInt(PrefKeys::NotSpin, 1);
  // EnableMenu has no banner rule for the spinner, so the banner is hidden explicitly.
  HideBigbannerHere();
}

// Bypasses EnableMenu, so lastActiveMenu and the banner stay as they were.
void KT_MainMenuHandler::ActiveSpinWheel() {
  Show(spinPrize, true);
  Show(spinner, true);
  Show(mainmenu, false);
  Show(mainCamera, false);
}

void KT_MainMenuHandler::AFterRew() {
  EnableMenu(RewardPanel);
  if (BonusTxt) BonusTxt->text = "1000";
}

void KT_MainMenuHandler::AcceptPrivacy() {
  PlayerPrefs::SetInt(PrefKeys::Privacy, 1);
  if (PlayerPrefs::GetInt(PrefKeys::OnetimenameSet, 0) == 1) return;
  Show(playerprofile, true);
  ShowBanner();
}

void KT_MainMenuHandler::FirstFlowAd() { PlayInterAd(); }
void KT_MainMenuHandler::SecondFlowAd() { PlayInterAd(); }
void KT_MainMenuHandler::ThirdFlowAd() { PlayInterAd(); }

void KT_MainMenuHandler::PlayInterAd() {
  // Manager() is non-null only when Facade() is, so the facade needs no check of its own.
  if (Manager()) Facade()->PlayIntAd();
}

void KT_MainMenuHandler::ShowRewardedAd() {
  if (KT_AdsController* f = Facade()) f->PlayRewAd();
}

void KT_MainMenuHandler::RemoveAllAds() {
  if (KT_AdsController* f = Facade()) f->RemoveAllAds();
}

void KT_MainMenuHandler::HideBigbannerHere() { HideBanner(); }

void KT_MainMenuHandler::MoreGames() {
  if (WebPages* web = WebPages::Get()) web->Open(storePageAddress);
}

void KT_MainMenuHandler::RateUS() { MoreGames(); }

void KT_MainMenuHandler::PrivacyPoilicy() {
  if (WebPages* web = WebPages::Get()) web->Open(privacyPolicyAddress);
}

void KT_MainMenuHandler::QuitGame() { Application::Quit(); }
void KT_MainMenuHandler::AfterAdExit() { Application::Quit(); }
