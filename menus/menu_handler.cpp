/*
 * Drives the profile, flag, quality, volume and reward panels from button callbacks, with the
 * stored settings as its lasting state. Awake writes first-run defaults once; Start then applies
 * the volume and the player's name and opens the first prompt still due, privacy before profile.
 * The Check methods read a stored setting and apply it, so a value must be stored before its Check
 * method runs. Panels are switched one by one: no central method hides the others.
 */
#include "menus/menu_handler.h"

#include <string>
#include "core/pref_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/quality_settings.h"
#include "platform/web.h"

namespace {
void Show(const Ref<GameObject>& panel, bool on) {
  if (GameObject* go = panel.Get()) go->SetActive(on);
}

// UnlockEverything writes the keys Vehicle(0) to Vehicle(24).
constexpr int kUnlockEverythingKeys = 25;
}  // namespace

void MenuHandler::Awake() {
  instance = this;
  if (PlayerPrefs::GetInt(PrefKeys::OnceAdded, 0) != 1) SaveOneTime();
}

void MenuHandler::Start() {
  // The player's stored volume wins over full volume: otherwise every launch would undo
  // the slider the main menu has just applied.
  AudioListener::volume = PlayerPrefs::HasKey(PrefKeys::Sound) ? PlayerPrefs::GetFloat(PrefKeys::Sound, 1.0f) : 1.0f;
  ShowName();
  if (PlayerPrefs::GetInt(PrefKeys::Privacy, 0) != 1) {
    Show(PrivacyPanel, true);
    // The profile prompt waits its turn: AcceptPrivacy opens it once privacy is accepted.
    return;
  }
  if (PlayerPrefs::GetInt(PrefKeys::OnetimenameSet, 0) != 1) Show(playerprofile, true);
}

void MenuHandler::ShowName() {
  const std::string player = PlayerPrefs::GetString(PrefKeys::InputData, "");
  if (MenuNameText) MenuNameText->text = player;
  if (GarageNameText) GarageNameText->text = player;
}

void MenuHandler::SaveOneTime() {
  AudioListener::volume = 1.0f;
  PlayerPrefs::SetFloat(PrefKeys::Sound, 1.0f);
  PlayerPrefs::SetString(PrefKeys::InputData, "NAME");
  QualitySettings::SetQualityLevel(1);
  PlayerPrefs::SetInt(PrefKeys::QualityLevel, 1);
  PlayerPrefs::SetInt(PrefKeys::VehiclesOwned, 1);
  PlayerPrefs::SetInt(PrefKeys::NetWorth, 10000);
  // These calls read the settings back, so they must follow the writes above: CheckQuality applies
  // level 1 and highlights the medium button.
  CheckFlag();
  CheckQuality();
  PlayerPrefs::SetInt(PrefKeys::OnceAdded, 1);
  CheckMusic();
}

void MenuHandler::AcceptPrivacy() {
  PlayerPrefs::SetInt(PrefKeys::Privacy, 1);
  Show(PrivacyPanel, false);
  if (PlayerPrefs::GetInt(PrefKeys::OnetimenameSet, 0) != 1) Show(playerprofile, true);
}

void MenuHandler::OnClcikPrivacy() {
  if (WebPages* web = WebPages::Get()) web->Open(privacyPolicyAddress);
}

// The first call opens the spin wheel, stores a preset name and sets OneTimeNameSet; later calls
// go to the menu. OnetimenameSet, spelled differently, is the flag behind the profile prompt.
void MenuHandler::IfProfileAddedOneTime() {
  if (PlayerPrefs::GetInt(PrefKeys::OneTimeNameSet, 0) == 1) {
    Show(MenuPanel, true);
    Show(DailyBonusPanel, false);
    Show(unlockAll, true);
    return;
  }
  Show(spinWheel, true);
  Debug::Log("SpinWheelActive");
  Show(DailyBonusPanel, false);
  PlayerPrefs::SetString(PrefKeys::InputData, "ALEX");
  PlayerPrefs::SetInt(PrefKeys::OneTimeNameSet, 1);
}

// The first return leads to the profile panel and replaces the stored name; its own flag,
// OneTimeNameSet2, sends later returns to the menu.
void MenuHandler::OnBackFromSpinWheel() {
  if (PlayerPrefs::GetInt(PrefKeys::OneTimeNameSet2, 0) == 1) {
    Show(MenuPanel, true);
    Show(spinWheel, false);
    return;
  }
  PlayerPrefs::SetString(PrefKeys::InputData, "GANGSTER");
  Show(ProfilePanel, true);
  Show(nameAgepanel, true);
  Show(spinWheel, false);
  Show(DailyBonusPanel, false);
  PlayerPrefs::SetInt(PrefKeys::OneTimeNameSet2, 1);
}

void MenuHandler::OnSelectFlag(int x) {
  // Runs to the end of the longer list, so the two may differ in length. An x outside both clears
  // the highlights and leaves the stored flag unchanged.
  for (size_t i = 0; i < SelectedFlagBg.size() || i < SelectedFlagmain.size(); ++i) {
    const bool chosen = static_cast<int>(i) == x;
    if (i < SelectedFlagBg.size()) Show(SelectedFlagBg[i], chosen);
    if (i < SelectedFlagmain.size()) Show(SelectedFlagmain[i], chosen);
    if (chosen) PlayerPrefs::SetInt(PrefKeys::Flag, x);
  }
}

// Only switches the stored entry on; the other entries are not hidden here, as OnSelectFlag does.
void MenuHandler::CheckFlag() {
  const int flag = PlayerPrefs::GetInt(PrefKeys::Flag, 0);
  if (flag < 0) return;
  const auto at = static_cast<size_t>(flag);
  if (at < SelectedFlagBg.size()) Show(SelectedFlagBg[at], true);
  if (at < SelectedFlagmain.size()) Show(SelectedFlagmain[at], true);
}

void MenuHandler::Highlight(int level) {
  // A level outside 0 to 2 has no button, so the highlights stay as they are.
  if (level < 0 || level > 2) return;
  Show(LowSelected, level == 0);
  Show(MediumSlctd, level == 1);
  Show(HighSlctd, level == 2);
}

void MenuHandler::QualitySetting(int x) {
  QualitySettings::SetQualityLevel(x);
  PlayerPrefs::SetInt(PrefKeys::QualityLevel, x);
  Highlight(x);
}

void MenuHandler::CheckQuality() {
  const int level = PlayerPrefs::GetInt(PrefKeys::QualityLevel, 0);
  QualitySettings::SetQualityLevel(level);
  Highlight(level);
}

void MenuHandler::CheckMusic() {
  const float sound = PlayerPrefs::GetFloat(PrefKeys::Sound, 0.0f);
  // Moved without a change event, so loading the volume does not write it back.
  if (Slider* slider = MusicSlider.Get()) slider->SetValueWithoutNotify(sound);
  AudioListener::volume = sound;
}

void MenuHandler::OnMusicValueChanged(float) {
  const float value = MusicSlider ? MusicSlider->Value() : 0.0f;
  AudioListener::volume = value;
  PlayerPrefs::SetFloat(PrefKeys::Sound, value);
}

void MenuHandler::OpenProfile() {
  Show(ProfilePanel, true);
  Show(nameAgepanel, true);
  Show(FagPanel, false);
}

// Stores nothing itself: ShowName rereads InputData, so a new name must be stored before this
// runs.
void MenuHandler::ONClickProfileSave() {
  Show(playerprofile, false);
  ShowName();
}

void MenuHandler::AfterAd() {
  Show(ProfilePanel, false);
  Show(MenuPanel, true);
}

void MenuHandler::ActiveMenu() { Show(MenuPanel, true); }
void MenuHandler::OnClickPlayerProfile() { Show(playerprofile, true); }
void MenuHandler::OnClickSetingBtn() { Show(SettingPanel, true); }
void MenuHandler::OnClickSetting() { Show(SettingPanel, true); }
void MenuHandler::BackFromSetting() { Show(SettingPanel, false); }
void MenuHandler::CloseBonusPanel() { Show(BonusPanel, false); }
void MenuHandler::CloseRewardPanel() { Show(RewardPanel, false); }
// Holds the amount until GiveRewardAfterAd displays it. Without this call first, the text shows
// the previous amount, or 0 at the start.
void MenuHandler::RewardedVideo(int RewardAmount) { amountForReward = RewardAmount; }

void MenuHandler::GiveRewardAfterAd() {
  Show(RewardPanel, true);
  if (RewrdTxt) RewrdTxt->text = std::to_string(amountForReward);
}

void MenuHandler::OnClickMenuPlay() {
  Show(MenuCam, false);
  Show(GarageCam, true);
}

void MenuHandler::OnClickGarageback() {
  Show(MenuCam, true);
  Show(GarageCam, false);
}

// Play only raises the loading panel; no scene is loaded from this class.
void MenuHandler::OnClickPlay() { AfterAdGoNext(); }
void MenuHandler::AfterAdGoNext() { Show(Loading, true); }

void MenuHandler::UnlockEverything() {
  for (int i = 0; i < kUnlockEverythingKeys; ++i) PlayerPrefs::SetInt(PrefKeys::Vehicle(i), 1);
}

void MenuHandler::OnClickExit() { Application::Quit(); }
void MenuHandler::AfterAdExit() { Application::Quit(); }
