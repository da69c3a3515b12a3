#pragma once
// The root of a user-interface tree; canvases with a higher sorting order draw on top.
// Disabling the component hides the canvas and makes its rectangles ignore touches.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  static void describe(TypeBuilder<Canvas>& t);
};
