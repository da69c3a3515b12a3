#pragma once
// CashPopupToTarget: a cash icon that pops up where it stands and flies to a target on
// screen (the cash readout) while fading, then hides itself. It runs each time its object
// is enabled, from the position and scale it had when created. With the defaults the pop
// starts after 0.1 s, is full size at 0.35 s, has faded at 0.65 s and is hidden at 0.9 s.

#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/rect_area.h"
#include "platform/engine/reflection.h"
#include "platform/engine/sequence.h"

class CashPopupToTarget : public Component {
 public:
  Ref<Transform> target;  // the screen rectangle it flies to
  float delay = 0.1f;
  float scaleInDuration = 0.25f;
  float moveDuration = 0.55f;
  float fadeDuration = 0.3f;
  Ref<RectArea> rect;
  Ref<CanvasGroup> canvasGroup;
  Vector2 startAnchoredPos;
  Vector3 startScale;

  void Awake() override;
  void OnEnable() override;

  static void describe(TypeBuilder<CashPopupToTarget>& t);

 private:
  Sequence sequence_;
};
