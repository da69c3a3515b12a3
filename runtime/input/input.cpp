/*
 * Holds the touch and mouse state that callers poll during a frame. The Feed functions record
 * events in static members as they arrive, the getters read them, and EndFrame closes the frame by
 * clearing what lasts one frame and applying the endings that were held back. A touch or click
 * that starts and ends within one frame is thus seen to begin in that frame and to end in the
 * next.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include "platform/engine/debug.h"
#include "platform/engine/rect_area.h"

std::vector<Input::TouchSlot> Input::touches_;
Input::MouseButton Input::buttons_[3];
Vector2 Input::mousePosition_;
Vector2 Input::mouseDelta_;
float Input::scroll_ = 0.0f;
bool Input::hasMousePosition_ = false;

namespace {
std::set<std::string, std::less<>> reportedAxes;  // unknown axis names already logged

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

int Input::touchCount() { return static_cast<int>(touches_.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) +
                            " touches");
  return touches_[static_cast<size_t>(index)].touch;
}

// A null result stands for an unknown button: the getters then answer false and FeedMouseButton
// ignores the event.
Input::MouseButton* Input::Button(int button) {
  return button >= 0 && button < static_cast<int>(std::size(buttons_)) ? &buttons_[button] : nullptr;
}

bool Input::GetMouseButton(int button) {
  MouseButton* b = Button(button);
  return b && b->held;
}

bool Input::GetMouseButtonDown(int button) {
  MouseButton* b = Button(button);
  return b && b->down;
}

bool Input::GetMouseButtonUp(int button) {
  MouseButton* b = Button(button);
  return b && b->up;
}

Vector2 Input::mousePosition() { return mousePosition_; }

float Input::GetAxis(std::string_view axisName) {
  if (axisName == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
  if (axisName == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
  if (axisName == "Mouse ScrollWheel") return scroll_ * kScrollAxisPerNotch;
  // The insertion succeeds only for a new name, so an axis polled every frame is logged once until
  // Reset.
  if (reportedAxes.insert(std::string(axisName)).second)
    Debug::LogError("Input::GetAxis: no axis named \"" + std::string(axisName) + "\"");
  return 0.0f;
}

bool Input::IsPointerOverUI() {
  // Touches take precedence over the mouse and only the first one counts. The mouse is tested only
  // while button 0 is held, so mere hovering gives false.
  if (!touches_.empty()) return RectArea::HitTest(touches_.front().touch.position);
  if (GetMouseButton(0)) return RectArea::HitTest(mousePosition_);
  return false;
}

// Skips touches that have ended or are due to end, so a finger id used again in the same frame
// gets a slot of its own. The pointer refers into touches_ and must not be kept across an
// insertion or removal.
Input::TouchSlot* Input::FindTouch(int fingerId) {
  for (TouchSlot& slot : touches_)
    if (slot.touch.fingerId == fingerId && !IsOver(slot.touch.phase) && !slot.endQueued) return &slot;
  return nullptr;
}

void Input::FeedTouchBegan(int fingerId, Vector2 position) {
  // A second begin for a live finger counts as a move, which keeps one live slot per finger.
  if (FindTouch(fingerId)) return FeedTouchMoved(fingerId, position);
  TouchSlot slot;
  slot.touch = Touch{fingerId, position, Vector2(), TouchPhase::Began};
  touches_.push_back(slot);
}

void Input::FeedTouchMoved(int fingerId, Vector2 position) {
  TouchSlot* slot = FindTouch(fingerId);
  if (!slot || slot->touch.position == position) return;
  Touch& touch = slot->touch;
  // The frame that sees a touch begin reports it where it is now, without movement.
  if (touch.phase != TouchPhase::Began) {
    // Moves within a frame add up: from x 0 to 3 and then to 5 reports a delta of 5.
    touch.deltaPosition = touch.deltaPosition + (position - touch.position);
    touch.phase = TouchPhase::Moved;
  }
  touch.position = position;
}

void Input::FeedTouchEnd(int fingerId, TouchPhase phase) {
  TouchSlot* slot = FindTouch(fingerId);
  if (!slot) return;
  if (slot->touch.phase == TouchPhase::Began) {
    // The touch keeps the phase Began for this frame, and EndFrame then switches it to endPhase.
    slot->endQueued = true;
    slot->endPhase = phase;
  } else {
    slot->touch.phase = phase;
  }
}

void Input::FeedTouchEnded(int fingerId) { FeedTouchEnd(fingerId, TouchPhase::Ended); }

void Input::FeedTouchCanceled(int fingerId) { FeedTouchEnd(fingerId, TouchPhase::Canceled); }

void Input::FeedMouseButton(int button, bool down) {
  MouseButton* b = Button(button);
  if (!b) return;
  if (down) {
    if (b->releaseQueued) b->releaseQueued = false;  // pressed again before a frame saw the release
    else if (!b->held) b->held = b->down = true;
    return;
  }
  // Ignores a release without a press, and a repeated one.
  if (!b->held || b->releaseQueued) return;
  // No frame has ended since the press, so the button stays held until EndFrame turns the queued
  // release into an up.
  if (b->down) {
    b->releaseQueued = true;
  } else {
    b->held = false;
    b->up = true;
  }
}

void Input::FeedMousePosition(Vector2 position) {
  // The first position has no predecessor, so it must not count as a jump from the origin.
  if (hasMousePosition_) mouseDelta_ = mouseDelta_ + (position - mousePosition_);
  mousePosition_ = position;
  hasMousePosition_ = true;
}

void Input::FeedMouseScroll(float notches) { scroll_ += notches; }

void Input::EndFrame() {
  // Must come before the loop, which would otherwise turn ended touches into stationary ones that
  // never leave the list. Endings applied in the loop stay for one frame and are removed by the
  // next call.
  std::erase_if(touches_, [](const TouchSlot& slot) { return IsOver(slot.touch.phase); });
  for (TouchSlot& slot : touches_) {
    slot.touch.phase = slot.endQueued ? slot.endPhase : TouchPhase::Stationary;
    slot.touch.deltaPosition = Vector2();
    slot.endQueued = false;
  }
  for (MouseButton& b : buttons_) {
    // Cleared first, so that an up set just below lasts through the coming frame.
    b.down = b.up = false;
    if (b.releaseQueued) {
      b.held = false;
      b.up = true;
      b.releaseQueued = false;
    }
  }
  mouseDelta_ = Vector2();
  scroll_ = 0.0f;
}

void Input::Reset() {
  touches_.clear();
  for (MouseButton& b : buttons_) b = MouseButton();
  mousePosition_ = Vector2();
  mouseDelta_ = Vector2();
  scroll_ = 0.0f;
  hasMousePosition_ = false;
  reportedAxes.clear();
}
