#pragma once
// Touches and the mouse as the game reads them during a frame, fed between frames by the
// scenario runner, the autopilot or the window. Positions are screen pixels from the
// bottom-left corner.
//
// A touch's phase over the frames it is seen in:
//   Began --(moved)--> Moved --(still)--> Stationary --(moved)--> Moved ... --> Ended|Canceled
// Ended and Canceled touches are seen for one frame and then removed. A touch that begins
// and ends between the same two frames is still seen as Began first and Ended in the next
// frame, so no tap is lost; the mouse buttons keep the same promise for presses.

#include <string_view>
#include <vector>
#include "platform/engine/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Axis units per pixel of mouse movement and per wheel notch, as the default input
  // settings of the engine the game was written for have them.
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollAxisPerNotch = 0.1f;

  // Touches in the order they began.
  static int touchCount();
  // Throws std::out_of_range unless 0 <= index < touchCount().
  static Touch GetTouch(int index);

  // Buttons 0 (primary), 1 (secondary), 2 (middle); any other button reads as up.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);  // pressed since the previous frame
  static bool GetMouseButtonUp(int button);    // released since the previous frame
  static Vector2 mousePosition();
  // "Mouse X", "Mouse Y" (movement this frame) and "Mouse ScrollWheel"; other names read
  // as 0 and log one error per name.
  static float GetAxis(std::string_view axisName);

  // Whether a pointer is down over the user interface: the first touch when there is one,
  // else the mouse while its primary button is held, hit-tested against the interface's
  // rectangles (RectArea::HitTest). False when no pointer is down.
  static bool IsPointerOverUI();

  // Feeding. A begin for a finger that is already down counts as a move to `position`;
  // moves and ends of a finger that is not down are ignored.
  static void FeedTouchBegan(int fingerId, Vector2 position);
  static void FeedTouchMoved(int fingerId, Vector2 position);
  static void FeedTouchEnded(int fingerId);
  static void FeedTouchCanceled(int fingerId);
  static void FeedMouseButton(int button, bool down);
  // The first position fed after Reset sets the pointer without counting as movement.
  static void FeedMousePosition(Vector2 position);
  static void FeedMouseScroll(float notches);

  // The engine calls this after each frame: Began and Moved touches become Stationary,
  // Ended and Canceled ones are removed, press and release flags and axes clear.
  static void EndFrame();
  // No touches, buttons up, pointer at the origin; the runtime calls it when an engine starts.
  static void Reset();

 private:
  struct TouchSlot {
    Touch touch;
    bool endQueued = false;  // ended before a frame saw it begin
    TouchPhase endPhase = TouchPhase::Ended;
  };
  struct MouseButton {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseQueued = false;  // released before a frame saw the press
  };
  static TouchSlot* FindTouch(int fingerId);
  static void FeedTouchEnd(int fingerId, TouchPhase phase);
  static MouseButton* Button(int button);

  // Defined in input.cpp: a static inline array of a nested type with member initializers
  // is refused by GCC 12 inside the class.
  static std::vector<TouchSlot> touches_;
  static MouseButton buttons_[3];
  static Vector2 mousePosition_;
  static Vector2 mouseDelta_;
  static float scroll_;
  static bool hasMousePosition_;
};
