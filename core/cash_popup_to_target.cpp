/*
 * Awake captures the resting position and scale, and OnEnable puts them back before building a new
 * sequence, so a run cut short does not shift the next one. The sequence waits, pops, then moves,
 * fades and shrinks together, and ends by deactivating the object, which leaves it ready to be
 * enabled again. Without a target OnEnable logs an error and changes nothing.
 */
#include "core/cash_popup_to_target.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"

void CashPopupToTarget::Awake() {
  rect = gameObject->GetComponent<RectArea>();
  CanvasGroup* group = gameObject->GetComponent<CanvasGroup>();
  canvasGroup = group ? group : gameObject->AddComponent<CanvasGroup>();
  Vector3 local = transform->LocalPosition();
  startAnchoredPos = Vector2{local.x, local.y};
  startScale = transform->LocalScale();
}

void CashPopupToTarget::OnEnable() {
  if (!target) {
    Debug::LogError("CashPopupToTarget: Target not assigned!");
    return;
  }
  // An unfinished run would otherwise go on writing to the same transform.
  sequence_.Kill();
  Vector3 local = transform->LocalPosition();
  transform->SetLocalPosition(Vector3{startAnchoredPos.x, startAnchoredPos.y, local.z});
  transform->SetLocalScale(Vector3{0, 0, 0});
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  // Read once: a target that moves later is not followed.
  const Vector3 end = target->Position();
  Ref<GameObject> self = gameObject;
  sequence_ = Tweens::Sequence();
  // The joined tweens start with the move, so the callback waits for the longest of them.
  sequence_.AppendInterval(delay)
      .Append(Tweens::Scale(transform, startScale, scaleInDuration).SetEase(Ease::OutBack))
      .Append(Tweens::Move(transform, end, moveDuration).SetEase(Ease::InQuad))
      .Join(Tweens::Fade(canvasGroup.Get(), 0.0f, fadeDuration))
      .Join(Tweens::Scale(transform, startScale * 0.4f, fadeDuration))
      .AppendCallback([self] {
        if (GameObject* go = self.Get()) go->SetActive(false);
      });
}

void CashPopupToTarget::describe(TypeBuilder<CashPopupToTarget>& t) {
  using C = CashPopupToTarget;
  t.field("target", &C::target)
      .field("delay", &C::delay)
      .field("scaleInDuration", &C::scaleInDuration)
      .field("moveDuration", &C::moveDuration)
      .field("fadeDuration", &C::fadeDuration)
      .field("rect", &C::rect)
      .field("canvasGroup", &C::canvasGroup)
      .field("startAnchoredPos", &C::startAnchoredPos)
      .field("startScale", &C::startScale);
}
