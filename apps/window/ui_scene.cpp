/*
 * Flattens the active object trees into a list of drawable elements and answers which control lies
 * at a point or bears a name. Gather walks each root depth first; Visit takes its Walk by value,
 * so what a parent sets reaches its children but not its siblings. Items and their canvas orders
 * are collected in visit order and then sorted. ControlAt and ControlNamed search the last
 * gathered list, and the pointers they return go stale at the next Gather.
 */
#include "apps/window/ui_scene.h"

#include <algorithm>
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_area.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "runtime/core/engine.h"

namespace {
constexpr int kUiLayer = 5;
constexpr float kBackdropMaxShare = 0.7f;  // of the screen's area
constexpr float kBackdropPad = 16.0f;

// A press control is known by the operations its type offers, not by its class. The first match is
// returned even if disabled; Visit filters it through Enabled.
Component* PressControlOf(const GameObject& go) {
  for (const auto& c : go.Components())
    if (c->Type() && (c->Type()->FindOperation("OnPress") || c->Type()->FindOperation("Press"))) return c.get();
  return nullptr;
}

template <class T>
T* Enabled(T* c) {
  return c && c->IsEnabled() ? c : nullptr;
}

// The union of the own rectangles of the active subtree below `go`.
bool ChildrenBounds(const GameObject& go, ScreenRect& out, bool& any) {
  // An inactive child drops its whole subtree, while a child without a usable rectangle still has
  // its own children searched.
  for (int i = 0; i < go.transform->ChildCount(); ++i) {
    const GameObject& child = *go.transform->GetChild(i)->gameObject;
    if (!child.activeSelf()) continue;
    if (const RectArea* r = child.GetComponent<RectArea>(); r && r->IsEnabled() && r->width > 0 && r->height > 0) {
      // The first rectangle seeds the union; otherwise the zero default would stretch it to the
      // screen's corner. Rectangles (100, 100, 200, 50) and (250, 200, 100, 100) give (100, 100,
      // 250, 200).
      if (!any) out = ScreenRect{r->x, r->y, r->width, r->height};
      float x0 = std::min(out.x, r->x), y0 = std::min(out.y, r->y);
      float x1 = std::max(out.x + out.width, r->x + r->width), y1 = std::max(out.y + out.height, r->y + r->height);
      out = ScreenRect{x0, y0, x1 - x0, y1 - y0};
      any = true;
    }
    ChildrenBounds(child, out, any);
  }
  return any;
}
}  // namespace

void UiScene::Gather() {
  items_.clear();
  order_.clear();
  stackedTexts_ = 0;
  std::vector<UiItem> unordered;
  for (GameObject* root : Engine::Current().RootObjects())
    if (root && root->activeSelf()) Visit(*root, Walk{});
  // Stable, so elements of equal canvas order keep their hierarchy order and children stay drawn
  // over their parents.
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The indices in order_ refer to visit order, so that list is set aside before items_ is
  // refilled.
  unordered.swap(items_);
  items_.reserve(unordered.size());
  for (const auto& [canvas, index] : order_) items_.push_back(unordered[index]);
}

void UiScene::AddBackdrop(GameObject& go, const Walk& walk) {
  ScreenRect bounds;
  bool any = false;
  if (!ChildrenBounds(go, bounds, any)) return;
  // The limit is 645,120 square pixels, tested before padding; larger panels get no backdrop.
  if (bounds.width * bounds.height > kBackdropMaxShare * kWidth * kHeight) return;
  UiItem item;
  item.object = &go;
  item.backdrop = true;
  item.alpha = walk.alpha;
  item.rect = ScreenRect{bounds.x - kBackdropPad, bounds.y - kBackdropPad, bounds.width + 2 * kBackdropPad, bounds.height + 2 * kBackdropPad};
  // Visit calls this before descending, so the backdrop sorts beneath the panel's children on the
  // same canvas.
  order_.emplace_back(walk.canvasOrder, items_.size());
  items_.push_back(item);
}

void UiScene::Visit(GameObject& go, Walk walk) {
  if (const Canvas* canvas = go.GetComponent<Canvas>()) {
    if (!canvas->IsEnabled()) return;  // a disabled canvas hides its whole tree
    // A nested canvas replaces the outer order and restarts the depth count.
    walk.canvasOrder = canvas->sortingOrder;
    walk.ui = true;
    walk.depthBelowCanvas = 0;
  } else if (walk.depthBelowCanvas >= 0) {
    ++walk.depthBelowCanvas;
  }
  if (go.layer == kUiLayer) walk.ui = true;
  // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
  if (const CanvasGroup* group = go.GetComponent<CanvasGroup>(); group && group->IsEnabled()) walk.alpha *= group->alpha;
  UiItem item;
  item.object = &go;
  if (const RectArea* r = go.GetComponent<RectArea>(); r && r->IsEnabled()) item.ownRect = true;
  const RectArea::Bounds bounds = RectArea::ScreenRectOf(go);
  walk.rect = ScreenRect{bounds.x, bounds.y, bounds.width, bounds.height};
  walk.hasRect = bounds.fromArea;
  if (walk.ui) {
    item.text = Enabled(go.GetComponent<Text>());
    item.image = Enabled(go.GetComponent<Image>());
    item.button = Enabled(go.GetComponent<Button>());
    item.slider = Enabled(go.GetComponent<Slider>());
    item.field = Enabled(go.GetComponent<InputField>());
    item.pressControl = Enabled(PressControlOf(go));
    bool shown = item.text || item.image || item.button || item.slider || item.field || item.pressControl;
    // Depth 1 is a direct child of the canvas's object; outside a canvas the depth stays -1 and no
    // backdrop is made.
    if (walk.depthBelowCanvas == 1 && !walk.hasRect && !shown) AddBackdrop(go, walk);
    if (shown) {
      item.alpha = walk.alpha;
      if (walk.hasRect) {
        item.rect = walk.rect;
      } else if (item.image && !item.text) {
        item.rect = ScreenRect{0, 0, kWidth, kHeight};
      } else {
        // Rows start at y 610, then 566, 522: 40 high with a gap of 4. Controls with neither
        // rectangle nor image land here too.
        item.rect = ScreenRect{kWidth / 2 - 300, kHeight - 110 - 44.0f * static_cast<float>(stackedTexts_++), 600, 40};
      }
      order_.emplace_back(walk.canvasOrder, items_.size());
      items_.push_back(item);
    }
  }
  for (int i = 0; i < go.transform->ChildCount(); ++i) {
    GameObject* child = go.transform->GetChild(i)->gameObject;
    if (child->activeSelf()) Visit(*child, walk);
  }
}

const UiItem* UiScene::ControlAt(Vector2 p) const {
  // Backwards through the drawing order, so the control drawn last wins. Plain images and texts
  // are passed over and do not block a control beneath them.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const UiItem& item = *it;
    bool control = item.button || item.slider || item.field || item.pressControl;
    if (control && item.rect.Contains(p)) return &item;
  }
  return nullptr;
}

const UiItem* UiScene::ControlNamed(const std::string& name) const {
  // Sliders and input fields are not found by name.
  for (const UiItem& item : items_)
    if ((item.button || item.pressControl) && item.object->name == name) return &item;
  return nullptr;
}
