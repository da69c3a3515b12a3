/*
 * Runs a repeating distance check that decides whether the marker shows, while Update animates it
 * each frame from the last distance stored. Both work from initialPosition, captured in Start.
 * Showing or hiding puts the marker back at its base and at scale one, so each appearance starts
 * from the same state.
 */
#include "world/mission_marker_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

void MissionMarkerController::Start() {
  // Must come first: SetMarkerVisibility moves the transform to initialPosition.
  initialPosition = transform->Position();
  SetMarkerVisibility(false);
  InvokeRepeating("CheckDistance", 0.0f, kCheckEvery);
}

void MissionMarkerController::OnDestroy() { CancelInvoke("CheckDistance"); }

void MissionMarkerController::SetMarkerVisibility(bool visible) {
  if (markerVisual) markerVisual->gameObject->SetActive(visible);
  transform->SetPosition(initialPosition);
  if (markerVisual) markerVisual->SetLocalScale(Vector3::One());
  isVisible = visible;
}

void MissionMarkerController::CheckDistance() {
  if (!player) return;
  // Measured from the marker's base, not from where it floats: a marker that rises as it
  // shows would otherwise flicker at the hide distance.
  currentDistance = Vector3::Distance(player->Position(), initialPosition);
  const bool beyond = currentDistance > hideDistance;
  // Acts only on a change of state, since each SetMarkerVisibility call resets position and scale
  // and would undo the animation.
  if (beyond && isVisible) SetMarkerVisibility(false);
  else if (!beyond && !isVisible) SetMarkerVisibility(true);
}

void MissionMarkerController::Update() {
  if (isVisible) UpdateMarkerVisual(currentDistance);
}

float MissionMarkerController::Nearness(float distance) const {
  const float span = minDisplayDistance - maxDisplayDistance;
  // Equal distances would divide by zero; the marker then counts as far.
  if (span == 0.0f) return 0.0f;
  // With 150 and 20 the span is -130, so 85 m gives -65 / -130 = 0.5: scale 2, height 2.5 m.
  return Mathf::Clamp01((distance - maxDisplayDistance) / span);
}

void MissionMarkerController::UpdateMarkerVisual(float distance) {
  const float t = Nearness(distance);
  const float scale = maxScale + (minScale - maxScale) * t;
  if (markerVisual) markerVisual->SetLocalScale(Vector3(scale, scale, scale));
  const Vector3 target = initialPosition + Vector3::Up() * (maxHeight * (1.0f - t));
  const Vector3 here = transform->Position();
  // Covers a share of the remaining way, a tenth for a 0.02 s frame; the clamp keeps a long frame
  // from overshooting.
  transform->SetPosition(Vector3::Lerp(here, target, Mathf::Clamp01(kFollowRate * Time::deltaTime)));
  if (distance > minDisplayDistance && player) {
    const Vector3 p = player->Position();
    const Vector3 pos = transform->Position();
    // Height is dropped so the marker turns about the vertical only; a zero vector would give no
    // direction.
    const Vector3 flat(p.x - pos.x, 0.0f, p.z - pos.z);
    if (flat.SqrMagnitude() > 0.0f) transform->SetRotation(Quaternion::LookRotation(flat, Vector3::Up()));
  }
}

void MissionMarkerController::describe(TypeBuilder<MissionMarkerController>& t) {
  using M = MissionMarkerController;
  t.field("player", &M::player)
      .field("markerVisual", &M::markerVisual)
      .field("maxDisplayDistance", &M::maxDisplayDistance)
      .field("minDisplayDistance", &M::minDisplayDistance)
      .field("hideDistance", &M::hideDistance)
      .field("minScale", &M::minScale)
      .field("maxScale", &M::maxScale)
      .field("maxHeight", &M::maxHeight)
      .field("initialPosition", &M::initialPosition)
      .field("isVisible", &M::isVisible)
      .field("currentDistance", &M::currentDistance)
      .op("SetMarkerVisibility", &M::SetMarkerVisibility)
      .op("CheckDistance", &M::CheckDistance)
      .op("UpdateMarkerVisual", &M::UpdateMarkerVisual);
}
