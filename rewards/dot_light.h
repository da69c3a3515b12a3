#pragma once
// DotLight: one lamp of the fortune wheel's ring.

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"

class DotLight : public Component {
 public:
  Ref<Image> spRend;

  void Awake() override {
    if (!spRend) spRend = GetComponent<Image>();
  }
  static void describe(TypeBuilder<DotLight>& t) { t.field("spRend", &DotLight::spRend); }
};
