#pragma once
// MissionMarkerController: a floating marker over a mission spot. Hidden beyond
// `hideDistance` from the player; shown within it, large and high at `maxDisplayDistance`
// and beyond, settling to base size and height at `minDisplayDistance` and closer. The
// distance is checked every 0.05 s of game time; a visible marker animates every frame.
//
// States: hidden (beyond hideDistance) <-> visible (within it), re-evaluated each check.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

class MissionMarkerController : public Component {
 public:
  Ref<Transform> player;
  Ref<Transform> markerVisual;
  float maxDisplayDistance = 150.0f;  // m
  float minDisplayDistance = 20.0f;   // m
  float hideDistance = 200.0f;        // m
  float minScale = 1.0f;
  float maxScale = 3.0f;
  float maxHeight = 5.0f;  // m above the base when far
  Vector3 initialPosition;
  bool isVisible = false;
  float currentDistance = 0.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetMarkerVisibility(bool visible);
  void CheckDistance();
  void UpdateMarkerVisual(float distance);
  // 0 far away, 1 close by.
  float Nearness(float distance) const;

  static constexpr float kCheckEvery = 0.05f;  // s
  static constexpr float kFollowRate = 5.0f;   // share of the remaining way per second
  static void describe(TypeBuilder<MissionMarkerController>& t);
};
