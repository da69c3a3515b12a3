#pragma once
// A rectangle of the screen covered by a user-interface element, in pixels from the
// bottom-left corner of the screen.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class GameObject;

class RectArea : public Component {
 public:
  // The screen the interface is laid out on, in pixels; a canvas covers all of it.
  static constexpr float kScreenWidth = 1280.0f;
  static constexpr float kScreenHeight = 720.0f;

  // A rectangle of the screen, and whether it came from a RectArea (the element's own or an
  // ancestor's) rather than from the canvas.
  struct Bounds {
    float x = 0.0f, y = 0.0f, width = kScreenWidth, height = kScreenHeight;
    bool fromArea = false;
  };

  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool blocksTouches = true;  // a touch on this rectangle is a touch on the interface

  // Half-open on both axes, so rectangles that share an edge never both contain a point;
  // a rectangle with no width or height contains nothing.
  bool Contains(Vector2 screenPoint) const;

  // Whether a touch at `screenPoint` lands on the interface: some rectangle that blocks
  // touches, is active and enabled, lies under an enabled canvas (if any) and under no
  // canvas group that lets raycasts through, contains it; a button, slider or input field
  // without a rectangle of its own counts with its default one (ScreenRectOf).
  static bool HitTest(Vector2 screenPoint);

  // The rectangle `element` covers: its own enabled RectArea's; without one, it fills its
  // nearest ancestor that has one; with none above it, the whole screen (its canvas).
  static Bounds ScreenRectOf(const GameObject& element);

  static void describe(TypeBuilder<RectArea>& t);

 private:
  bool ReceivesTouches() const;
};
