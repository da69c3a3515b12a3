#pragma once
// mediumBanner: marks the medium-rectangle spot of a scene; it only registers itself.

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

class mediumBanner : public Component {
 public:
  static inline Ref<mediumBanner> Instance;
  void Start() override { Instance = this; }
  static void describe(TypeBuilder<mediumBanner>&) {}
};
