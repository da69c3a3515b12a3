#pragma once
// What draws an object; shown or hidden by enabling the component.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class Renderer : public Component {
 public:
  std::string material;  // material name
  Color emissionColor = Color::Black();  // black emits nothing
  int sortingOrder = 0;  // higher draws on top within a sorting layer
  bool castShadows = true;
  bool receiveShadows = true;

  static void describe(TypeBuilder<Renderer>& t);
};
