/*
 * Tells whether a screen point lands on something that takes touches. HitTest goes through the
 * live components, testing areas by their own rectangle and controls without one by the rectangle
 * from ScreenRectOf. A hit counts only if the component is also touchable under its canvases and
 * canvas groups.
 */
#include "platform/engine/rect_area.h"

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/slider.h"
#include "platform/engine/transform.h"

// The right and bottom limits are exclusive, so areas side by side do not share an edge: x 0 and
// width 10 cover 0 but not 10.
bool RectArea::Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

namespace {
// Whether `c`, active and enabled, lies under no disabled canvas and no canvas group that
// lets raycasts through.
bool Touchable(const Component& c) {
  if (!c.IsActiveAndEnabled() || !CanvasGroup::AllowsRaycasts(c.gameObject)) return false;
  for (const Transform* t = c.gameObject->transform; t; t = t->Parent()) {
    const Canvas* canvas = t->gameObject->GetComponent<Canvas>();
    if (canvas && !canvas->IsEnabled()) return false;
  }
  return true;
}

bool IsControl(const Component* c) {
  return dynamic_cast<const Button*>(c) || dynamic_cast<const Slider*>(c) || dynamic_cast<const InputField*>(c);
}
}  // namespace

bool RectArea::ReceivesTouches() const { return blocksTouches && Touchable(*this); }

// A control (button, slider, input field) without a rectangle of its own covers its default
// one, as the window draws it there.
bool RectArea::HitTest(Vector2 screenPoint) {
  for (Component* component : LiveComponents()) {
    if (auto* area = dynamic_cast<RectArea*>(component)) {
      // A control with a RectArea is judged here alone, so turning off blocksTouches lets touches
      // through it.
      if (area->Contains(screenPoint) && area->ReceivesTouches()) return true;
    } else if (IsControl(component) && !component->gameObject->GetComponent<RectArea>()) {
      const Bounds b = ScreenRectOf(*component->gameObject);
      const bool inside = screenPoint.x >= b.x && screenPoint.x < b.x + b.width && screenPoint.y >= b.y &&
                          screenPoint.y < b.y + b.height;
      // The cheap rectangle test comes first, since Touchable walks up the parents.
      if (inside && Touchable(*component)) return true;
    }
  }
  return false;
}

// The nearest enabled area wins, starting with the element's own, so a child without one takes its
// parent's rectangle. With none on the way up, the default Bounds is returned.
RectArea::Bounds RectArea::ScreenRectOf(const GameObject& element) {
  for (const Transform* t = element.transform; t; t = t->Parent()) {
    const RectArea* area = t->gameObject->GetComponent<RectArea>();
    if (area && area->IsEnabled()) return Bounds{area->x, area->y, area->width, area->height, true};
  }
  return Bounds{};
}

void RectArea::describe(TypeBuilder<RectArea>& t) {
  t.field("x", &RectArea::x)
      .field("y", &RectArea::y)
      .field("width", &RectArea::width)
      .field("height", &RectArea::height)
      .field("blocksTouches", &RectArea::blocksTouches);
}
