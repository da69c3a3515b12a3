/*
 * Tracks what each pointer and key is holding, from press to release, and drives the control
 * underneath. Down and KeyDown store a Hold through Press, Move updates sliders, and Up and KeyUp
 * take the Hold out again and pass it to Release, which clicks buttons or starts an edit. Holds
 * keep references to objects, not to UI items, so the item is looked up again in the scene passed
 * with each event. One edit at a time is open, its text kept in interaction_ until EndTyping.
 */
#include "apps/window/ui_pointer.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/input_field.h"
#include "platform/engine/reflection.h"
#include "platform/engine/slider.h"

namespace {
constexpr int kMouse = 0;

// The item gathered this frame for `go`, or null when it is no longer shown.
const UiItem* ItemOf(const UiScene& ui, const GameObject* go) {
  for (const UiItem& item : ui.Items())
    if (item.object == go && (item.button || item.slider || item.field || item.pressControl)) return &item;
  return nullptr;
}
}  // namespace

void UiPointer::Invoke(Component* c, bool press) {
  if (!c || !c->IsActiveAndEnabled() || !c->Type()) return;
  // The operation is found by name through reflection; the first name that exists is called and
  // the other is left alone.
  for (const char* op : {press ? "OnPress" : "OnRelease", press ? "Press" : "Release"})
    if (const OperationInfo* info = c->Type()->FindOperation(op)) {
      info->invoke(c, {});
      return;
    }
}

void UiPointer::Slide(const UiItem& item, Vector2 p) {
  Slider& s = *item.slider;
  // A zero width would divide by zero below.
  if (!s.interactable || !s.IsActiveAndEnabled() || item.rect.width <= 0) return;
  float t = (p.x - item.rect.x) / item.rect.width;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  // With x 100, width 200 and a range of 0 to 10, a pointer at 150 gives t = 0.25 and the value
  // 2.5.
  s.SetValue(s.minValue + t * (s.maxValue - s.minValue));
}

void UiPointer::Press(Hold& hold, const UiItem& item, Vector2 p) {
  hold.object = item.object;
  if (item.pressControl) {
    hold.pressControl = item.pressControl;
    Invoke(item.pressControl, true);
  }
  if (item.slider) {
    hold.slider = true;
    Slide(item, p);
  }
}

void UiPointer::Release(const Hold& hold, Vector2 p, const UiScene& ui, bool overControl) {
  // Comes before the item lookup and ignores overControl, so a pedal is let go even when the
  // finger has slid off it.
  if (Component* c = hold.pressControl.Get()) Invoke(c, false);
  GameObject* go = hold.object.Get();
  if (!go) return;
  const UiItem* item = ItemOf(ui, go);
  if (!item) return;
  if (item->button && overControl && item->button->IsInteractable() && item->button->IsActiveAndEnabled()) item->button->Click();
  if (item->field && overControl && item->field->interactable && item->field->IsActiveAndEnabled()) {
    // Commits an edit still open in another field. It also clears the typed text, so it must come
    // before the new field's text is copied in.
    EndTyping(true);
    field_ = item->field;
    interaction_.typed = item->field->text;
  }
}

void UiPointer::Down(int pointer, Vector2 p, const UiScene& ui) {
  if (pointer == kMouse) {
    Input::FeedMousePosition(p);
    Input::FeedMouseButton(0, true);
  } else {
    // Finger n has pointer id n + 1, as 0 is the mouse.
    Input::FeedTouchBegan(pointer - 1, p);
  }
  if (Typing()) EndTyping(true);  // a touch elsewhere ends the edit, as on a phone
  Hold hold;
  if (const UiItem* item = ui.ControlAt(p)) Press(hold, *item, p);
  // Stored even when no control was hit; such an empty Hold does nothing in Move and Up.
  pointers_[pointer] = hold;
}

void UiPointer::Move(int pointer, Vector2 p, const UiScene& ui) {
  if (pointer == kMouse) Input::FeedMousePosition(p);
  else Input::FeedTouchMoved(pointer - 1, p);
  auto it = pointers_.find(pointer);
  if (it == pointers_.end() || !it->second.slider) return;
  // There is no test that the pointer is still over the slider: a drag past either end stays at
  // that end, as Slide clamps.
  if (const UiItem* item = ItemOf(ui, it->second.object.Get()); item && item->slider) Slide(*item, p);
}

void UiPointer::Up(int pointer, Vector2 p, const UiScene& ui) {
  if (pointer == kMouse) {
    Input::FeedMousePosition(p);
    Input::FeedMouseButton(0, false);
  } else {
    Input::FeedTouchEnded(pointer - 1);
  }
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return;
  // Copied and erased first, so the pointer no longer counts as holding when Release calls into
  // the game.
  Hold hold = it->second;
  pointers_.erase(it);
  const UiItem* item = ItemOf(ui, hold.object.Get());
  Release(hold, p, ui, item && item->rect.Contains(p));
}

void UiPointer::KeyDown(const std::string& control, const UiScene& ui) {
  if (keys_.count(control)) return;  // key repeat
  const UiItem* item = ui.ControlNamed(control);
  if (!item) return;
  Hold hold;
  // A key has no position, so the control's centre stands in for it; a slider pressed this way
  // goes to the middle of its range.
  Press(hold, *item, Vector2{item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2});
  keys_[control] = hold;
}

void UiPointer::KeyUp(const std::string& control, const UiScene& ui) {
  auto it = keys_.find(control);
  if (it == keys_.end()) return;
  Hold hold = it->second;
  keys_.erase(it);
  // A key cannot slide off its control, so the release counts as being over it.
  Release(hold, Vector2{}, ui, true);
}

void UiPointer::Type(const std::string& utf8) {
  if (Typing()) interaction_.typed += utf8;
}

void UiPointer::Backspace() {
  std::string& t = interaction_.typed;
  while (!t.empty()) {
    // UTF-8 continuation bytes have the form 10xxxxxx. For "é" (C3 A9) the loop removes A9, goes
    // on, removes C3 and stops, so one whole character goes.
    bool continuation = (static_cast<unsigned char>(t.back()) & 0xC0u) == 0x80u;
    t.pop_back();
    if (!continuation) break;
  }
}

void UiPointer::EndTyping(bool keep) {
  InputField* field = field_.Get();
  // Cleared before EndEdit, so Typing() is already false while the field handles its new text; the
  // typed text is cleared after, as EndEdit still needs it.
  field_ = {};
  if (field && keep) field->EndEdit(interaction_.typed);
  interaction_.typed.clear();
}

const UiInteraction& UiPointer::Interaction() {
  // Rebuilt at each call from the current holds, leaving out objects whose reference has become
  // null. The caller gets a reference to this one member, so the next call changes what it sees.
  interaction_.held.clear();
  for (const auto& [id, hold] : pointers_)
    if (const GameObject* go = hold.object.Get()) interaction_.held.push_back(go);
  for (const auto& [name, hold] : keys_)
    if (const GameObject* go = hold.object.Get()) interaction_.held.push_back(go);
  interaction_.typingInto = field_.Get() ? field_.Get()->gameObject : nullptr;
  return interaction_;
}
