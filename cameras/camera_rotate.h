#pragma once
// CameraRotate: turns a menu camera around a target point. One finger, or the mouse with
// its primary button held, drags the view; after release the motion glides on and slows
// down. Two fingers pinch to zoom, the mouse wheel zooms too, always within
// [minDistance, maxDistance]. A touch that lands on the user interface does not move it.
// While the view is dragged G1, G2 and G3 are hidden.
//
// States: Idle (no pointer, the glide decays, G1..G3 shown) -> Dragging (a pointer moves
// the view, G1..G3 hidden) -> Held (pointer down, still; G1..G3 stay hidden) -> Released
// (G1..G3 back the frame after release; the glide runs until it falls under the threshold).
//
// Angles are degrees; yDeg positive places the camera above the target looking down. xDeg
// is never wrapped, yDeg is kept within [yMinLimit, yMaxLimit].

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class CameraRotate : public Component {
 public:
  Ref<Transform> targetObject;
  Vector3 targetOffset;
  float averageDistance = 5.0f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 200.0f;
  float ySpeed = 200.0f;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  float zoomSpeed = 1.0f;
  float zoomDampening = 5.0f;
  float rotationDampening = 5.0f;
  float offsetLerpSpeed = 3.0f;
  Ref<GameObject> G1, G2, G3;
  bool triggerZoomInEffect = false;
  float zoomInStartDistance = 2.0f;

  float xDeg = 0.0f, yDeg = 0.0f;
  float currentDistance = 0.0f, desiredDistance = 0.0f;
  Quaternion desiredRotation;
  Vector3 position;
  Vector2 inertiaVelocity;  // degrees per frame
  bool isDragging = false, applyInertia = false, isZoomingFromClose = false;
  Vector3 currentOffset, targetOffsetLerp;

  static float ClampAngle(float angle, float min, float max);
  bool IsTouchingUI() const;
  void UpdateCameraPosition(bool instant);
  void SetTargetOffset(Vector3 newOffset) { targetOffsetLerp = newOffset; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void describe(TypeBuilder<CameraRotate>& t);

 private:
  bool ReadPointers(Vector2& glide);
  void Zoom();
  void ShowGuides(bool on);
};
