#pragma once
// UiScene: the user interface of the active scenes as the window sees it in one frame: every
// visible element of every enabled canvas (and of objects on the UI layer), in drawing
// order (canvases by sorting order, then the hierarchy depth first), each with its screen
// rectangle in the game's screen pixels (1280 x 720, from the bottom-left corner) and the
// transparency of the canvas groups above it.
//
// An element without a rectangle of its own takes the runtime's default
// (RectArea::ScreenRectOf: its nearest ancestor's, else the whole screen), as touches do;
// a text with no rectangle above it is stacked near the top of the screen instead. A panel (a child of a canvas root
// that has no rectangle) gets a backdrop around its children's rectangles unless they cover
// most of the screen.

#include <string>
#include <vector>
#include "platform/engine/math.h"

class Button;
class Component;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

struct UiItem {
  GameObject* object = nullptr;
  ScreenRect rect;
  bool ownRect = false;  // the rectangle is the object's own
  float alpha = 1.0f;    // of the canvas groups above
  bool backdrop = false;  // a panel's backdrop, no control
  Text* text = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  InputField* field = nullptr;
  Component* pressControl = nullptr;  // answers OnPress/OnRelease or Press/Release
};

class UiScene {
 public:
  static constexpr float kWidth = 1280.0f;
  static constexpr float kHeight = 720.0f;

  void Gather();
  const std::vector<UiItem>& Items() const { return items_; }
  // The topmost control (button, slider, field or press control) under `p`, or null.
  const UiItem* ControlAt(Vector2 p) const;
  // The first shown control on an object named `name`, or null.
  const UiItem* ControlNamed(const std::string& name) const;

 private:
  struct Walk {
    int canvasOrder = 0;
    float alpha = 1.0f;
    ScreenRect rect;
    bool hasRect = false;
    bool ui = false;
    int depthBelowCanvas = -1;  // 0 on the canvas root's object
  };
  void Visit(GameObject& go, Walk walk);
  void AddBackdrop(GameObject& go, const Walk& walk);
  std::vector<UiItem> items_;
  std::vector<std::pair<int, size_t>> order_;  // canvas order, item index
  int stackedTexts_ = 0;
};
