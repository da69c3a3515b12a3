#pragma once
// SetSortOrder: puts its renderer's draw order at layerID when first active.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/renderer.h"

class SetSortOrder : public Component {
 public:
  int layerID = 8;

  void Start() override {
    if (auto* r = GetComponent<Renderer>()) r->sortingOrder = layerID;
  }
  static void describe(TypeBuilder<SetSortOrder>& t) { t.field("layerID", &SetSortOrder::layerID); }
};
