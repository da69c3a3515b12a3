/*
 * Orbits a camera around a target from two angles, a distance and an offset. Update turns pointer
 * input and the leftover glide into xDeg, yDeg and desiredDistance; LateUpdate then eases
 * currentDistance towards desiredDistance. Both end in UpdateCameraPosition, so rotation and
 * offset are eased twice in a normal frame, but once when the pointer is over the interface and
 * Update returns early. Start has to run first, since it supplies the target and the starting
 * angles.
 */
#include "cameras/camera_rotate.h"

#include <cmath>
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace {
constexpr float kMouseStep = 0.02f;  // degrees per axis unit per speed unit
constexpr float kTouchStep = 0.002f;  // degrees per pixel per speed unit
constexpr float kPinchPerPixel = 0.01f;

// The share of the remaining gap to close this frame: 5 per second at 1/60 s gives 0.083. The cap
// at 1 keeps a long frame from overshooting.
float Rate(float perSecond) { return Mathf::Clamp(Time::deltaTime * perSecond, 0.0f, 1.0f); }

// The normalised linear blend of two rotations, along the shorter way.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float s = dot < 0.0f ? -1.0f : 1.0f;
  Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
  return q.Normalized();
}

bool PointerDown() { return Input::touchCount() > 0 || Input::GetMouseButton(0); }
}  // namespace

float CameraRotate::ClampAngle(float angle, float min, float max) {
  // At most one turn is removed: 365 becomes 5, but 725 becomes 365 and then clamps to max.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Mathf::Clamp(angle, min, max);
}

bool CameraRotate::IsTouchingUI() const { return Input::IsPointerOverUI(); }

void CameraRotate::Start() {
  if (!targetObject) {
    GameObject* target = GameObject::Create("Camera Target");
    // Straight ahead at the orbit distance, so with no roll, no offset and a pitch within the
    // limits the first placement leaves the camera where it stands.
    target->transform->SetPosition(transform->Position() + transform->Forward() * averageDistance);
    targetObject = target->transform;
  }
  currentDistance = desiredDistance = averageDistance;
  Vector3 euler = transform->Rotation().EulerAngles();
  xDeg = euler.y;
  // Pitch is reported in 0..360: an upward tilt of 10 degrees reads 350 and clamps to the top.
  yDeg = ClampAngle(euler.x, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  currentOffset = targetOffsetLerp = targetOffset;
  UpdateCameraPosition(true);
}

// Turns the view by this frame's mouse drag and one-finger drag; true when either moved it.
bool CameraRotate::ReadPointers(Vector2& glide) {
  bool moved = false;
  if (Input::GetMouseButton(0)) {
    float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
    // A squared length: movements of 0.1 axis units or less are ignored. With xSpeed at 200, an
    // axis value of 0.5 turns the view by 2 degrees.
    if (mx * mx + my * my > 0.01f) {
      xDeg += mx * xSpeed * kMouseStep;
      yDeg -= my * ySpeed * kMouseStep;
      glide = Vector2{mx, my} * (xSpeed * kMouseStep);
      moved = true;
    }
  }
  if (Input::touchCount() == 1) {
    Touch touch = Input::GetTouch(0);
    Vector2 d = touch.deltaPosition;
    if (touch.phase == TouchPhase::Moved && d.x * d.x + d.y * d.y > 1.0f) {
      xDeg += d.x * xSpeed * kTouchStep;
      yDeg -= d.y * ySpeed * kTouchStep;
      glide = d * (xSpeed * kTouchStep);
      moved = true;
    }
  }
  return moved;
}

void CameraRotate::Zoom() {
  float wanted = desiredDistance;
  float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel != 0.0f) wanted -= wheel * zoomSpeed;
  if (Input::touchCount() == 2) {
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // Last frame's finger positions, rebuilt from the deltas. Fingers going from 200 to 300 pixels
    // apart bring the camera 1 unit closer.
    Vector2 pa = a.position - a.deltaPosition, pb = b.position - b.deltaPosition;
    float before = std::hypot(pa.x - pb.x, pa.y - pb.y);
    float now = std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
    wanted += (before - now) * kPinchPerPixel;
  }
  desiredDistance = Mathf::Clamp(wanted, minDistance, maxDistance);
}

void CameraRotate::ShowGuides(bool on) {
  for (const Ref<GameObject>* g : {&G1, &G2, &G3})
    if (GameObject* go = g->Get()) go->SetActive(on);
}

void CameraRotate::Update() {
  if (IsTouchingUI()) return;
  Vector2 glide;
  const bool moved = ReadPointers(glide);
  if (moved) {
    isDragging = applyInertia = true;
    inertiaVelocity = glide;
  }
  if (!PointerDown() && applyInertia) {
    // The glide is per frame, not per second. At 60 frames a second and a dampening of 5, each
    // frame keeps 11/12 of it, so 2 degrees become 1.83; it stops below about 0.03.
    inertiaVelocity = inertiaVelocity * (1.0f - Rate(rotationDampening));
    xDeg += inertiaVelocity.x;
    yDeg -= inertiaVelocity.y;
    if (inertiaVelocity.x * inertiaVelocity.x + inertiaVelocity.y * inertiaVelocity.y < 0.001f) applyInertia = false;
  }
  Zoom();
  yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  if (moved) ShowGuides(false);
  else if (!isDragging) ShowGuides(true);
  // Cleared after the guides were handled, which is what delays their return by a frame.
  if (!PointerDown()) isDragging = false;
  UpdateCameraPosition(false);
}

void CameraRotate::LateUpdate() {
  if (triggerZoomInEffect) {
    triggerZoomInEffect = false;
    // The jump is made once, and the easing below starts from it in the same frame: from 2 towards
    // 5 gives 2.25 at 1/60 s.
    currentDistance = zoomInStartDistance;
    isZoomingFromClose = true;
  }
  currentDistance += (desiredDistance - currentDistance) * Rate(zoomDampening);
  if (isZoomingFromClose && std::fabs(currentDistance - desiredDistance) < 0.01f) {
    currentDistance = desiredDistance;
    isZoomingFromClose = false;
  }
  UpdateCameraPosition(false);
}

// The position is derived from the blended rotation, not the desired one, so the camera keeps
// facing its orbit point while it turns. The instant flag skips the rotation easing only; Start
// sets currentOffset equal to its goal beforehand, which leaves nothing to ease there.
void CameraRotate::UpdateCameraPosition(bool instant) {
  desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
  Quaternion rotation = instant ? desiredRotation : Nlerp(transform->Rotation(), desiredRotation, Rate(zoomDampening));
  transform->SetRotation(rotation);
  currentOffset = currentOffset + (targetOffsetLerp - currentOffset) * Rate(offsetLerpSpeed);
  Vector3 target = targetObject ? targetObject->Position() : Vector3{};
  position = target - (rotation * Vector3{0, 0, 1} * currentDistance + currentOffset);
  transform->SetPosition(position);
}

void CameraRotate::describe(TypeBuilder<CameraRotate>& t) {
  using C = CameraRotate;
  // Of these, targetOffset is read in Start only; later changes go through SetTargetOffset.
  t.field("targetObject", &C::targetObject)
      .field("targetOffset", &C::targetOffset)
      .field("averageDistance", &C::averageDistance)
      .field("maxDistance", &C::maxDistance)
      .field("minDistance", &C::minDistance)
      .field("xSpeed", &C::xSpeed)
      .field("ySpeed", &C::ySpeed)
      .field("yMinLimit", &C::yMinLimit)
      .field("yMaxLimit", &C::yMaxLimit)
      .field("zoomSpeed", &C::zoomSpeed)
      .field("zoomDampening", &C::zoomDampening)
      .field("rotationDampening", &C::rotationDampening)
      .field("offsetLerpSpeed", &C::offsetLerpSpeed)
      .field("G1", &C::G1)
      .field("G2", &C::G2)
      .field("G3", &C::G3)
      .field("triggerZoomInEffect", &C::triggerZoomInEffect)
      .field("zoomInStartDistance", &C::zoomInStartDistance)
      .field("xDeg", &C::xDeg)
      .field("yDeg", &C::yDeg)
      .field("currentDistance", &C::currentDistance)
      .field("desiredDistance", &C::desiredDistance)
      .field("inertiaVelocity", &C::inertiaVelocity)
      .field("isDragging", &C::isDragging)
      .field("applyInertia", &C::applyInertia)
      .op("SetTargetOffset", &C::SetTargetOffset);
}
