#pragma once
// LayerCollisionFilter: keeps the objects of two layers from meeting in the physics world
// while it is enabled (no contacts, no trigger events between them), and gives the pair back
// as it found it when disabled or destroyed: the layer matrix outlives the scene.
//
// The open world keeps its player-only trigger volumes (speed cameras, mission zones, the
// zones around parked cars, path gates) on a layer of their own and keeps the traffic off
// it: traffic cars would only set them off for nothing, at a box-against-box test a pair
// every physics step.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class LayerCollisionFilter : public Component {
 public:
  int layer = 0;
  int otherLayer = 0;

  void OnEnable() override;
  void OnDisable() override;
  static void describe(TypeBuilder<LayerCollisionFilter>& t);

 private:
  bool applied_ = false;     // this filter changed the pair and has not given it back
  bool wasIgnored_ = false;  // the pair's state before
};
