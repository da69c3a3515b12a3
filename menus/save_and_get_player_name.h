#pragma once
// SaveAndGetPlayerName: one view of the profile fields. It shows the stored name and second
// field when enabled and stores what the player typed into its input field. The stored
// text is what the field holds (see InputField), so it reads back as it was shown.

#include "platform/engine/component.h"
#include "platform/engine/input_field.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class SaveAndGetPlayerName : public Component {
 public:
  Ref<InputField> input;
  Ref<Text> Nametextview;
  Ref<Text> DatetextView;
  Ref<Text> menuTxt;
  bool Name = true;   // this view shows the name
  bool Date = false;  // this view shows the second field

  void OnEnable() override { ShowData(); }
  void SaveNameData();
  void SaveDateData();
  void ShowData();

  static void describe(TypeBuilder<SaveAndGetPlayerName>& t);
};
