#pragma once
// MenuHandler: the menu scene's second controller. It owns the player profile (through
// SaveAndGetPlayerName), the country flag, the quality buttons' highlights, the master
// volume slider, the privacy acceptance, a reward panel, the switch between the menu and
// garage cameras, the settings panel and unlocking everything. All it keeps lives in the
// stored settings; the three one-time profile flags are never cleared.

#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

class MenuHandler : public Component {
 public:
  static inline Ref<MenuHandler> instance;

  Ref<GameObject> LowSelected, MediumSlctd, HighSlctd;
  Ref<GameObject> MenuPanel, ProfilePanel, nameAgepanel, FagPanel, playerprofile, PrivacyPanel, DailyBonusPanel, spinWheel,
      BonusPanel, RewardPanel, SettingPanel, unlockAll, Loading;
  Ref<GameObject> MenuCam, GarageCam;
  Ref<Slider> MusicSlider;
  Ref<Text> MenuNameText, GarageNameText;
  std::vector<Ref<GameObject>> SelectedFlagBg, SelectedFlagmain;
  int amountForReward = 0;
  Ref<Text> RewrdTxt;
  std::string privacyPolicyAddress = "https://redline.example/privacy";

  void Awake() override;
  void Start() override;

  void QualitySetting(int x);
  void OnMusicValueChanged(float value);
  void OnSelectFlag(int x);
  void OpenProfile();
  void ONClickProfileSave();
  void AfterAd();
  void ActiveMenu();
  void OnClickPlayerProfile();
  void IfProfileAddedOneTime();
  void OnBackFromSpinWheel();
  void AcceptPrivacy();
  void OnClcikPrivacy();
  void OnClickSetingBtn();
  void OnClickSetting();
  void BackFromSetting();
  void CloseBonusPanel();
  void CloseRewardPanel();
  void RewardedVideo(int RewardAmount);
  void GiveRewardAfterAd();
  void OnClickMenuPlay();
  void OnClickGarageback();
  void OnClickPlay();
  void AfterAdGoNext();
  void UnlockEverything();
  void OnClickExit();
  void AfterAdExit();
  void SaveOneTime();
  void CheckFlag();
  void CheckQuality();
  void CheckMusic();

  static void describe(TypeBuilder<MenuHandler>& t);

 private:
  void Highlight(int level);
  void ShowName();
};
