#pragma once
// KT_MainMenuHandler: the menu scene's main controller. It builds a showroom copy of every
// catalogue car, pages through them, sells them for cash, lends one for a single drive after
// a rewarded ad, takes the mode and the driving scene, and switches the menu's panels.
// Selections reach the driving scenes only through the stored settings
// ("SelectedPlayerCarIndex", "SelectedModeIndex", "ComingFromOpenWorld").
//
// Panels: one panel at a time is shown by EnableMenu, the single way to change panels;
// overlays (daily reward, spinner, offers, not-enough-cash) are shown directly beside it.

#include <string>
#include <vector>
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/renderer.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

class ModApplier;
class VehicleController;

class KT_MainMenuHandler : public Component {
 public:
  // The live handler; when empty, the first read finds it in the scene.
  static KT_MainMenuHandler* Instance();

  std::vector<Ref<GameObject>> createdCars;  // one showroom car per catalogue entry, same order
  std::vector<Ref<VehicleController>> currentCarControllers;
  std::vector<Ref<ModApplier>> currentModAppliers;
  Ref<VehicleController> currentCar;  // the car on display
  int carIndex = 0;
  Ref<Renderer> carRendrer;
  Ref<GameObject> lastActiveMenu;  // the last panel opened other than the store
  Ref<AudioSource> mainMenuSoundtrack;

  // Panels and controls.
  Ref<GameObject> mainmenu, carSelectionMenu, modsSelectionMenu, sceneSelectionMenu, loadingScreen, StorePanel,
      SettingPanrl, PlayerProfile, Exit, DailyReward, spinner, SpinWheel, spinPrize, RewardPanel, coinsMenu,
      RemoveAdPanel, UnlockAllCarPanel, notEnoughCashPanel, PrivacyPanel, playerprofile, StorePlusBtn, mainCamera,
      garageCamera, Garage;
  Ref<Transform> carSpawnLocation;
  Ref<GameObject> buyCarButton;
  Ref<Text> buyCarText;  // the price on the buy button
  Ref<GameObject> LockImage, selectCarButton, modCarPanel;
  Ref<Text> vehicleNameText;
  Ref<Text> MenuNameText;
  Ref<Slider> MusicSlider;
  Ref<Text> bestScoreOneWay, bestScoreTimeLeft, bestScoreBomb;
  Ref<Text> BonusTxt;
  std::vector<Ref<GameObject>> DisableImageModes;  // 0 one-way, 1 time attack, 2 bomb, 3 open world
  Ref<GameObject> OpenWorldEnableImage;
  // Addresses opened by the outward links.
  std::string storePageAddress = "market://search?q=pub:Redline+Games";
  std::string privacyPolicyAddress = "https://redline.example/privacy";

  void Awake() override;
  void Start() override;

  void SelectCar();
  void PositiveCarIndex();
  void NegativeCarIndex();
  void BuyCar();
  void UnlockAllCars();
  void TryNowCar();
  void GiveOneFreeDrive();
  void SelectMode(int modeIndex);
  void SelectScene(int levelIndex);
  void BackOfModeSel();
  void BackToLastMenu();
  void EnableMenu(Ref<GameObject> activeMenu);
  // EnableMenu for scene buttons, which name the panel by its field ("carSelectionMenu").
  void EnableMenuNamed(const std::string& panelField);
  void collectDailyReward();
  void ActiveSpinWheel();
  void AFterRew();
  void AcceptPrivacy();
  void OnMusicValueChanged(float value);
  void FirstFlowAd();
  void SecondFlowAd();
  void ThirdFlowAd();
  void PlayInterAd();
  void ShowRewardedAd();
  void RemoveAllAds();
  void MoreGames();
  void RateUS();
  void PrivacyPoilicy();
  void QuitGame();
  void AfterAdExit();

  void CreateCars();
  void SpawnCar();
  void SaveOneTime();
  void CheckMusic();
  void CheckModeEnabling();
  void CheckToShowScreen();
  void checkToShowRemoveAdPanel();
  void checkToShowUnlockAllCarPanel();
  void BestScores();
  void HideBigbannerHere();

  // The ownership key of the showroom car at `index`: its object's name followed by "Owned".
  std::string OwnedKey(int index) const;
  bool Owned(int index) const;
  int CarCount() const { return static_cast<int>(createdCars.size()); }

  static void describe(TypeBuilder<KT_MainMenuHandler>& t);

 private:
  static inline Ref<KT_MainMenuHandler> instance_;
  void CreateSoundtrack();
  void ReadSelection();
  void ShowOwnership(bool owned, int price);
  Ref<GameObject>* PanelField(const std::string& panelName);
  std::string priceText_;  // reused for the buy button's text
};
