/*
 * Enabling saves the layer pair's ignore flag and sets it; disabling writes the saved flag back.
 */
#include "world/layer_collision_filter.h"

#include "platform/engine/physics.h"

void LayerCollisionFilter::OnEnable() {
  if (applied_) return;
  // Read before the overwrite below, so a pair already ignored stays ignored after OnDisable.
  wasIgnored_ = Physics::GetIgnoreLayerCollision(layer, otherLayer);
  Physics::IgnoreLayerCollision(layer, otherLayer, true);
  applied_ = true;
}

void LayerCollisionFilter::OnDisable() {
  if (!applied_) return;
  Physics::IgnoreLayerCollision(layer, otherLayer, wasIgnored_);
  applied_ = false;
}

void LayerCollisionFilter::describe(TypeBuilder<LayerCollisionFilter>& t) {
  t.field("layer", &LayerCollisionFilter::layer).field("otherLayer", &LayerCollisionFilter::otherLayer);
}
