#include "platform/engine/rect_area.h"

#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

bool RectArea::Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

bool RectArea::ReceivesTouches() const {
  if (!blocksTouches || !IsActiveAndEnabled() || !CanvasGroup::AllowsRaycasts(gameObject)) return false;
  for (const Transform* t = gameObject->transform; t; t = t->Parent()) {
    const Canvas* canvas = t->gameObject->GetComponent<Canvas>();
    if (canvas && !canvas->IsEnabled()) return false;
  }
  return true;
}

bool RectArea::HitTest(Vector2 screenPoint) {
  for (Component* component : LiveComponents()) {
    auto* area = dynamic_cast<RectArea*>(component);
    if (area && area->Contains(screenPoint) && area->ReceivesTouches()) return true;
  }
  return false;
}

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
