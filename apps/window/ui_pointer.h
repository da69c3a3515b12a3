#pragma once
// UiPointer: the player's fingers, mouse and keyboard on the game's own controls. Every
// press is fed to the runtime's input (so the orbit camera and anything reading touches
// sees it) and, when it lands on a control, acts on that control as a touch would: a
// button clicks when released over it, a press control (pedal, nitro, horn) is pressed
// while held, a slider follows the finger, an input field takes the typing until Enter.
// Keys hold the press controls and click the buttons named in the key map.

#include <map>
#include <string>
#include "apps/window/ui_renderer.h"
#include "apps/window/ui_scene.h"
#include "platform/engine/input_field.h"
#include "platform/engine/ref.h"

class UiPointer {
 public:
  // Pointer ids: 0 the mouse, 1 + n finger n. Positions in game-screen pixels.
  void Down(int pointer, Vector2 p, const UiScene& ui);
  void Move(int pointer, Vector2 p, const UiScene& ui);
  void Up(int pointer, Vector2 p, const UiScene& ui);
  // A key held on the object named `control` (a press control, or a button clicked on release).
  void KeyDown(const std::string& control, const UiScene& ui);
  void KeyUp(const std::string& control, const UiScene& ui);
  // Typing into the field being edited; Enter ends the edit, Escape drops it.
  bool Typing() const { return field_.Get() != nullptr; }
  void Type(const std::string& utf8);
  void Backspace();
  void EndTyping(bool keep);

  const UiInteraction& Interaction();

 private:
  struct Hold {
    Ref<GameObject> object;
    Ref<Component> pressControl;
    bool slider = false;
  };
  void Press(Hold& hold, const UiItem& item, Vector2 p);
  void Release(const Hold& hold, Vector2 p, const UiScene& ui, bool overControl);
  static void Slide(const UiItem& item, Vector2 p);
  static void Invoke(Component* c, bool press);

  std::map<int, Hold> pointers_;
  std::map<std::string, Hold> keys_;
  Ref<InputField> field_;
  UiInteraction interaction_;
};
