/*
 * Runs the main menu on the app's own assets and checks purchases, mode and scene choices,
 * settings and the profile name. The fixture launches the app and opens the menu; a test then acts
 * through the menu handler or the scene's UI components and reads the result from the visible
 * objects or from PlayerPrefs. Tests of what is kept call Launch again, which builds a new engine
 * on the same data directory. The InputField::Fit cases run without an engine.
 */
#include <gtest/gtest.h>
#include "ads/ads_manager.h"
#include "core/pref_keys.h"
#include "platform/driving_template.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/debug.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "tests/menus/menu_fixture.h"

namespace {
constexpr int kCoupe = 2;  // the first car that is neither free nor owned from the start

class MainMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    Launch();
    OpenMenu();
  }
  // The index has to be one that PositiveCarIndex reaches from the current car, otherwise the loop
  // does not end.
  void ShowCar(int index) {
    while (Menu().carIndex != index) Menu().PositiveCarIndex();
  }
  int Price(int index) const { return DrivingTemplate::Get().Cars()[static_cast<size_t>(index)].price; }
  int Cash() const { return PlayerPrefs::GetInt(PrefKeys::Currency, 0); }
  // Matches any part of a message, so a test need not know the full wording.
  static bool Logged(const std::string& text) {
    for (const auto& e : ConsoleLog::Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
};
}  // namespace

TEST_F(MainMenuTest, FirstVisitWritesTheDefaultsAndShowsTheFirstRunFlow) {
  EXPECT_EQ(Cash(), 1000);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::OnceAdded, 0), 1);
  EXPECT_TRUE(Shown("Menu/Main"));
  // Shown relies on GameObject::Find, which skips inactive objects, so a hit means the panel
  // exists and is active.
  EXPECT_TRUE(Shown("DailyBonus/Calendar"));
  EXPECT_TRUE(Shown("Menu/ProfileEntry"));
  EXPECT_EQ(Menu().CarCount(), static_cast<int>(DrivingTemplate::Get().Cars().size()));
  AudioSource* music = Menu().mainMenuSoundtrack.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->ignoreListenerPause);
  EXPECT_TRUE(music->ignoreListenerVolume);
  EXPECT_FALSE(music->clip.empty());
}

// At exactly the price the car is bought down to zero; one coin short shows the panel and
// spends nothing; a second purchase of a car owned already spends nothing either.
TEST_F(MainMenuTest, BuyingAtThePriceOneCoinShortAndTwice) {
  ShowCar(kCoupe);
  ASSERT_FALSE(Menu().Owned(kCoupe));
  PlayerPrefs::SetInt(PrefKeys::Currency, Price(kCoupe) - 1);
  Menu().BuyCar();
  EXPECT_TRUE(Shown("Menu/NotEnoughCash"));
  EXPECT_EQ(Cash(), Price(kCoupe) - 1);
  EXPECT_FALSE(Menu().Owned(kCoupe));
  PlayerPrefs::SetInt(PrefKeys::Currency, Price(kCoupe));
  Menu().BuyCar();
  EXPECT_EQ(Cash(), 0);
  EXPECT_TRUE(Menu().Owned(kCoupe));
  // The cash is filled up again because with 0 left a second charge could not be told from none.
  PlayerPrefs::SetInt(PrefKeys::Currency, Price(kCoupe));
  Menu().BuyCar();
  EXPECT_EQ(Cash(), Price(kCoupe));
}

TEST_F(MainMenuTest, UnlockAllOwnsEveryCarAndHidesItsOffer) {
  Menu().UnlockAllCars();
  for (int i = 0; i < Menu().CarCount(); ++i) EXPECT_TRUE(Menu().Owned(i)) << i;
  Menu().EnableMenuNamed("carSelectionMenu");
  EXPECT_FALSE(Shown("Menu/Garage/UnlockAll"));
  ShowCar(kCoupe);
  EXPECT_TRUE(Shown("Menu/Garage/Select"));
  EXPECT_FALSE(Shown("Menu/Garage/Buy"));
}

// The free drive of a locked car comes only from a watched rewarded ad.
TEST_F(MainMenuTest, TryNowOpensTheModesOnlyAfterAnEarnedReward) {
  // The closed ad comes first, while nothing has been earned yet; the watched one then leaves the
  // modes menu open for the choices after the loop.
  for (const char* outcome : {"outcome=closed", "outcome=watched"}) {
    // Both networks get the same outcome, so the result does not depend on which one serves the
    // ad.
    for (const char* network : {"max", "admob"}) Sandboxes::Knobs().Apply(network, "rewarded", outcome);
    Menu().EnableMenuNamed("carSelectionMenu");
    ShowCar(kCoupe);
    Menu().TryNowCar();
    engine->Run(30.0);
    const bool watched = std::string(outcome) == "outcome=watched";
    EXPECT_EQ(Shown("Menu/Modes"), watched) << outcome;
    EXPECT_EQ(Shown("Menu/Garage"), !watched) << outcome;
    EXPECT_FALSE(Menu().Owned(kCoupe));
  }
  Menu().SelectMode(1);
  Menu().SelectScene(3);
  // The tried car is stored as the selected one although it is still not owned.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedPlayerCarIndex, 0), kCoupe);
}

TEST_F(MainMenuTest, AModeSwitchedOffShowsItsLockAndIgnoresTheChoice) {
  ASSERT_TRUE(AdsManager::Instance);
  AdsManager::Instance->TimeAttackBool = false;
  PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, 0);
  PlayerPrefs::SetInt(PrefKeys::BestScoreTimeAttack, 4321);
  Menu().EnableMenuNamed("modsSelectionMenu");
  EXPECT_EQ(GameObject::Find("Menu/Modes/BestTimeAttack")->GetComponent<Text>()->text, "4321");
  EXPECT_TRUE(Shown("Menu/Modes/Locks/TimeAttack"));
  EXPECT_FALSE(Shown("Menu/Modes/Locks/Bomb"));
  // Mode 2 is the one switched off, so the menu stays open and the stored mode keeps the 0 set
  // above. Mode 3 is accepted and leads on to the scenes.
  Menu().SelectMode(2);
  EXPECT_TRUE(Shown("Menu/Modes"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedModeIndex, -1), 0);
  Menu().SelectMode(3);
  EXPECT_TRUE(Shown("Menu/Scenes"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedModeIndex, -1), 3);
}

// The scene wires the name field: the end of typing stores the name, before any save.
TEST_F(MainMenuTest, TheNameFieldStoresTheNameWhenTypingEnds) {
  GameObject::Find("Menu/ProfileEntry/NameField")->GetComponent<InputField>()->EndEdit("Kim");
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::InputData, ""), "Kim");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::OnetimenameSet, 0), 1);
}

TEST_F(MainMenuTest, TheVolumeSliderIsKeptAcrossLaunches) {
  Menu().EnableMenuNamed("SettingPanrl");
  GameObject::Find("Menu/Settings/Music")->GetComponent<Slider>()->SetValue(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
  Launch();
  OpenMenu();
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
  // AudioListener::volume is static and could outlast the engine, so the stored preference is
  // checked as well.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PrefKeys::Sound, 0), 0.3f);
}

// Whatever is typed, the stored name is what the field holds, and it is read back as such.
TEST_F(MainMenuTest, AHostileProfileNameIsCutCleanedAndReadBack) {
  std::string typed(10000, 'x');
  // The bad bytes go in front, where the cut to 16 characters cannot simply remove them: a line
  // break, a control character, 0xFF, which UTF-8 never uses, and 0xC3 without the continuation
  // byte it needs.
  typed.insert(0, "Ab\"c\n\x01\xff\xc3(");
  GameObject::Find("Menu/ProfileEntry/NameField")->GetComponent<InputField>()->EndEdit(typed);
  Tap("Menu/ProfileEntry/Save");
  const std::string stored = PlayerPrefs::GetString(PrefKeys::InputData, "");
  EXPECT_EQ(stored.substr(0, 4), "Ab\"c");
  EXPECT_EQ(stored.find('\n'), std::string::npos);
  EXPECT_EQ(stored.find('\x01'), std::string::npos);
  EXPECT_EQ(stored, InputField::Fit(stored, 16));  // valid and within the limit
  // A UTF-8 character takes at most 4 bytes, so 16 characters cannot exceed 64.
  EXPECT_LT(stored.size(), 16u * 4u);
  Launch();
  OpenMenu();
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::InputData, ""), stored);
  EXPECT_EQ(GameObject::Find("Menu/Name")->GetComponent<Text>()->text, stored);
}

TEST(InputFieldFitTest, KeepsValidTextAndCutsByCharacters) {
  // The limit counts characters, not bytes: the accented letter takes two bytes but counts once,
  // so a limit of 3 keeps 4 bytes.
  EXPECT_EQ(InputField::Fit("h\xC3\xA9llo", 3), "h\xC3\xA9l");
  // A limit of 0 means no cut; the tab and the delete character are dropped rather than replaced.
  EXPECT_EQ(InputField::Fit("a\tb\x7F", 0), "ab");
  // Each invalid byte becomes its own replacement character (EF BF BD), so three bytes give three
  // of them.
  EXPECT_EQ(InputField::Fit("\xED\xA0\x80", 0), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate is no character
  EXPECT_EQ(InputField::Fit("\xC0\xAF", 0), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // nor an overlong slash
}

TEST_F(MainMenuTest, ASelectionOutOfRangeFallsBackWithOneWarningEach) {
  PlayerPrefs::SetInt(PrefKeys::SelectedPlayerCarIndex, 99);
  PlayerPrefs::SetInt(PrefKeys::SelectedModeIndex, -3);
  // Cleared after the bad values are stored, so the count below covers only the warnings of this
  // opening.
  ConsoleLog::Clear();
  OpenMenu();
  EXPECT_EQ(Menu().carIndex, 0);
  int warnings = 0;
  for (const auto& e : ConsoleLog::Entries()) warnings += e.type == LogType::Warning;
  EXPECT_EQ(warnings, 2);  // one for the car, one for the mode
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedModeIndex, -1), 0);
  ConsoleLog::Clear();
  Menu().EnableMenuNamed("sceneSelectionMenu");
  Menu().SelectScene(42);  // a scene button naming a scene the build does not list
  // 300 frames are 5 seconds, time enough for a wrongly accepted scene to replace the menu.
  Frames(300);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_TRUE(Shown("Menu/Scenes"));
  EXPECT_TRUE(Logged("no driving scene 42"));
}
