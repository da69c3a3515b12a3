#pragma once
// A light of the scene; switched on and off by enabling the component.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  float intensity = 1.0f;
  Color color = Color::White();
  LightShadows shadows = LightShadows::None;
  float range = 10.0f;  // metres, for point and spot lights

  static void describe(TypeBuilder<Light>& t);
};
