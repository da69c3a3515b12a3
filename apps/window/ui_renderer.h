#pragma once
// UiRenderer: draws a gathered UiScene over the 3D world, scaled from the game's screen
// (1280 x 720) to the window: images by sprite colour, tint, fill amount and transparency;
// buttons and press controls in their states (idle, held, not interactable) with their
// label or name; sliders with their value; input fields with their text and the caret
// while typing; texts fitted into their rectangles.

#include <string>
#include <vector>
#include "apps/window/material_table.h"
#include "apps/window/text_cache.h"
#include "apps/window/ui_scene.h"

class GameObject;

// What the pointer and keyboard are doing, for the controls' looks.
struct UiInteraction {
  std::vector<const GameObject*> held;  // controls held down by a finger, the mouse or a key
  const GameObject* typingInto = nullptr;
  std::string typed;
};

class UiRenderer {
 public:
  UiRenderer(const MaterialTable& table, TextCache& texts) : table_(table), texts_(texts) {}

  // Sets up a 2D projection of the game's screen over a `width` x `height` window.
  void Begin(int width, int height);
  void Draw(const UiScene& ui, const UiInteraction& interaction);
  // Draws the rectangles queued so far; call after the last overlay.
  void Flush();
  // Helpers in game-screen pixels (bottom-left origin) for overlays.
  void FillRect(const ScreenRect& r, Color c);
  void FrameRect(const ScreenRect& r, Color c, float thickness);
  // Draws `text` centred in `r`, at most `points` high (game-screen pixels).
  void DrawText(const std::string& text, const ScreenRect& r, Color c, float points);

 private:
  void DrawImage(const UiItem& item);
  void DrawControl(const UiItem& item, const UiInteraction& interaction);
  void DrawSlider(const UiItem& item);
  void DrawField(const UiItem& item, const UiInteraction& interaction);
  bool HasTextChild(const GameObject& go) const;

  const MaterialTable& table_;
  TextCache& texts_;
  float scaleY_ = 1.0f;  // window pixels per game-screen pixel, vertically
  float scaleX_ = 1.0f;
  // Plain rectangles queued as quads (x, y, r, g, b, a per corner) and drawn in one call
  // before the next text and at the end, so the picture keeps the drawing order.
  std::vector<float> quads_;
};
