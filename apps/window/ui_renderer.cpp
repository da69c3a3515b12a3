/*
 * Draws the gathered UI items as flat rectangles and text with fixed-function OpenGL, in
 * game-screen units whatever the window's size. Begin must come first in a frame, since it sets
 * the projection, the blending and the scales that DrawText needs. Rectangles collect in quads_
 * and reach the screen at a Flush; DrawText flushes before it draws, which keeps the painting
 * order. Draw does not flush at its end, so a last Flush is needed for rectangles added after the
 * final text.
 */
#include "apps/window/ui_renderer.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"

namespace {
constexpr float kTextScale = 1.8f;  // a font size point as game-screen pixels of line height

Color WithAlpha(Color c, float alpha) { return Color(c.r, c.g, c.b, c.a * alpha); }

bool Held(const UiInteraction& ui, const GameObject* go) { return std::find(ui.held.begin(), ui.held.end(), go) != ui.held.end(); }
}  // namespace

void UiRenderer::Begin(int width, int height) {
  // Window pixels per game-screen unit; a window twice as wide as kWidth gives 2.
  scaleX_ = static_cast<float>(width) / UiScene::kWidth;
  scaleY_ = static_cast<float>(height) / UiScene::kHeight;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The origin is the bottom-left corner and y grows upwards.
  glOrtho(0, UiScene::kWidth, 0, UiScene::kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Left on, these 3D settings would hide or tint the flat UI; without the depth test, whatever is
  // drawn later lies on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::FillRect(const ScreenRect& r, Color c) {
  if (c.a <= 0.0f || r.Empty()) return;
  const float corners[4][2] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  // Six floats per corner, position then colour; Flush relies on this layout for its stride and
  // its offset of 2.
  for (const auto& p : corners) quads_.insert(quads_.end(), {p[0], p[1], c.r, c.g, c.b, c.a});
}

void UiRenderer::Flush() {
  if (quads_.empty()) return;
  const GLsizei stride = 6 * sizeof(float);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, stride, quads_.data());
  glColorPointer(4, GL_FLOAT, stride, quads_.data() + 2);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads_.size() / 6));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // Emptied after the draw call, because OpenGL reads the vertices straight from this vector.
  quads_.clear();
}

void UiRenderer::FrameRect(const ScreenRect& r, Color c, float t) {
  // The strips lie along the inside of the edges, so the frame does not grow past the rectangle.
  FillRect({r.x, r.y, r.width, t}, c);
  FillRect({r.x, r.y + r.height - t, r.width, t}, c);
  FillRect({r.x, r.y, t, r.height}, c);
  FillRect({r.x + r.width - t, r.y, t, r.height}, c);
}

void UiRenderer::DrawText(const std::string& text, const ScreenRect& r, Color c, float points) {
  if (text.empty() || c.a <= 0.0f) return;
  // Rendered at the window's pixel size, so text stays sharp at any window size.
  float pixels = std::min(points, r.height * 0.9f) * scaleY_;
  int size = texts_.FitSize(text, static_cast<int>(pixels), static_cast<int>(r.width * scaleX_ * 0.95f));
  const TextCache::Texture* t = texts_.Get(text, size);
  if (!t) return;
  // Draws the waiting rectangles now; otherwise a panel queued before this text would be painted
  // over it.
  Flush();
  float w = static_cast<float>(t->width) / scaleX_, h = static_cast<float>(t->height) / scaleY_;
  // Snaps the corner to a whole window pixel, so that the linear filter does not blur the glyphs.
  float x = std::round((r.x + (r.width - w) / 2) * scaleX_) / scaleX_;
  float y = std::round((r.y + (r.height - h) / 2) * scaleY_) / scaleY_;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, t->id);
  glColor4f(c.r, c.g, c.b, c.a);
  glBegin(GL_QUADS);
  // The first row of the texture is the top of the text, so the lower edge of the quad takes
  // coordinate 1.
  glTexCoord2f(0, 1);
  glVertex2f(x, y);
  glTexCoord2f(1, 1);
  glVertex2f(x + w, y);
  glTexCoord2f(1, 0);
  glVertex2f(x + w, y + h);
  glTexCoord2f(0, 0);
  glVertex2f(x, y + h);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

bool UiRenderer::HasTextChild(const GameObject& go) const {
  // Looks at direct children only; a text nested deeper does not count.
  for (int i = 0; i < go.transform->ChildCount(); ++i) {
    const GameObject& child = *go.transform->GetChild(i)->gameObject;
    if (child.activeSelf() && child.GetComponent<Text>()) return true;
  }
  return false;
}

// A horizontal gauge: the fill amount shows that share of the picture from its left edge.
void UiRenderer::DrawImage(const UiItem& item) {
  const Image& image = *item.image;
  Color c = table_.Sprite(image.sprite);
  // The sprite's table colour is tinted by the image's own colour, channel by channel, and the
  // item's alpha fades the result.
  c = Color(c.r * image.color.r, c.g * image.color.g, c.b * image.color.b, c.a * image.color.a * item.alpha);
  ScreenRect r = item.rect;
  r.width *= image.FillAmount();
  FillRect(r, c);
}

void UiRenderer::DrawControl(const UiItem& item, const UiInteraction& interaction) {
  // Press controls have no interactable state here and count as usable.
  bool usable = item.button ? item.button->IsInteractable() : true;
  bool held = Held(interaction, item.object);
  // An item with an image was already painted by DrawImage; this plain fill gives the others a
  // visible body. The held and disabled veils then go over either kind.
  if (!item.image) FillRect(item.rect, WithAlpha(item.pressControl ? Color(0.15f, 0.15f, 0.18f, 0.55f) : Color(0.2f, 0.25f, 0.35f, 0.9f), item.alpha));
  if (held) FillRect(item.rect, WithAlpha(Color(1, 1, 1, 0.35f), item.alpha));
  if (!usable) FillRect(item.rect, WithAlpha(Color(0, 0, 0, 0.45f), item.alpha));
  FrameRect(item.rect, WithAlpha(held ? Color(1, 0.85f, 0.2f) : Color(0.9f, 0.9f, 0.95f, 0.8f), item.alpha), 2);
  // Without a label of its own the control shows its object's name.
  if (!item.text && !HasTextChild(*item.object))
    DrawText(item.object->name, item.rect, WithAlpha(Color(1, 1, 1, usable ? 1.0f : 0.5f), item.alpha), 22);
}

void UiRenderer::DrawSlider(const UiItem& item) {
  const Slider& s = *item.slider;
  const ScreenRect& r = item.rect;
  float span = s.maxValue - s.minValue;
  // An empty range would divide by zero, so the knob then rests at the left end. For a range of 0
  // to 10, a value of 2.5 and a width of 200, the bar fills 50 and the knob, 16 wide, spans 42 to
  // 58.
  float t = span > 0 ? (s.Value() - s.minValue) / span : 0.0f;
  ScreenRect track{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f};
  FillRect(track, WithAlpha(Color(0.2f, 0.2f, 0.25f, 0.9f), item.alpha));
  FillRect({track.x, track.y, track.width * t, track.height}, WithAlpha(Color(0.95f, 0.2f, 0.15f), item.alpha));
  FillRect({r.x + r.width * t - 8, r.y, 16, r.height}, WithAlpha(s.interactable ? Color(0.95f, 0.95f, 0.95f) : Color(0.5f, 0.5f, 0.5f), item.alpha));
  // The name stands to the left of the slider, ending 10 units before it.
  DrawText(item.object->name, {r.x - 200, r.y, 190, r.height}, WithAlpha(Color::White(), item.alpha), 22);
}

void UiRenderer::DrawField(const UiItem& item, const UiInteraction& interaction) {
  bool typing = interaction.typingInto == item.object;
  FillRect(item.rect, WithAlpha(Color(0.95f, 0.95f, 0.95f), item.alpha));
  FrameRect(item.rect, WithAlpha(typing ? Color(1, 0.6f, 0.1f) : Color(0.3f, 0.3f, 0.3f), item.alpha), 2);
  // During an edit the field still has its old text, so the typed text is shown, with a bar as the
  // cursor.
  std::string shown = typing ? interaction.typed + "|" : item.field->text;
  DrawText(shown, item.rect, WithAlpha(Color(0.05f, 0.05f, 0.05f), item.alpha), 24);
}

void UiRenderer::Draw(const UiScene& ui, const UiInteraction& interaction) {
  // Items are painted in list order, so a later one covers an earlier one.
  for (const UiItem& item : ui.Items()) {
    if (item.backdrop) {
      FillRect(item.rect, WithAlpha(Color(0.05f, 0.07f, 0.12f, 0.85f), item.alpha));
      FrameRect(item.rect, WithAlpha(Color(0.95f, 0.2f, 0.15f), item.alpha), 3);
      // A backdrop is just a panel; other parts of the same item are not drawn.
      continue;
    }
    if (item.image) DrawImage(item);
    if (item.button || item.pressControl) DrawControl(item, interaction);
    if (item.slider) DrawSlider(item);
    if (item.field) DrawField(item, interaction);
    // Text goes last, over the item's own picture and control. A field is left out because
    // DrawField has already written its content.
    if (item.text && !item.field) {
      const Text& t = *item.text;
      DrawText(t.text, item.rect, WithAlpha(t.color, item.alpha), static_cast<float>(t.fontSize) * kTextScale);
    }
  }
}
