/*
 * Moves two text values between an input field, labels and PlayerPrefs. ShowData fills the labels
 * from the stored values, while each save method writes the input text under its own key. Both
 * saves set the same OnetimenameSet flag, and neither refreshes the view's own labels, which
 * change at the next ShowData.
 */
#include "menus/save_and_get_player_name.h"

#include "core/pref_keys.h"
#include "platform/engine/player_prefs.h"

void SaveAndGetPlayerName::ShowData() {
  if (Name && Nametextview) Nametextview->text = PlayerPrefs::GetString(PrefKeys::InputData, "");
  if (Date && DatetextView) DatetextView->text = PlayerPrefs::GetString(PrefKeys::InputDate, "");
}

void SaveAndGetPlayerName::SaveNameData() {
  const std::string typed = input ? input->text : std::string();
  PlayerPrefs::SetString(PrefKeys::InputData, typed);
  // An empty menu label stays empty; only one that already shows text takes the new name.
  if (menuTxt && !menuTxt->text.empty()) menuTxt->text = typed;
  PlayerPrefs::SetInt(PrefKeys::OnetimenameSet, 1);
}

void SaveAndGetPlayerName::SaveDateData() {
  PlayerPrefs::SetString(PrefKeys::InputDate, input ? input->text : std::string());
  PlayerPrefs::SetInt(PrefKeys::OnetimenameSet, 1);
}

void SaveAndGetPlayerName::describe(TypeBuilder<SaveAndGetPlayerName>& t) {
  t.field("input", &SaveAndGetPlayerName::input)
      .field("Nametextview", &SaveAndGetPlayerName::Nametextview)
      .field("DatetextView", &SaveAndGetPlayerName::DatetextView)
      .field("menuTxt", &SaveAndGetPlayerName::menuTxt)
      .field("Name", &SaveAndGetPlayerName::Name)
      .field("Date", &SaveAndGetPlayerName::Date)
      .op("SaveNameData", &SaveAndGetPlayerName::SaveNameData)
      .op("SaveDateData", &SaveAndGetPlayerName::SaveDateData)
      .op("ShowData", &SaveAndGetPlayerName::ShowData);
}
