#pragma once
// A text label of the user interface.

#include <string>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

class Text : public Component {
 public:
  std::string text;
  Color color = Color::White();
  int fontSize = 14;  // points

  static void describe(TypeBuilder<Text>& t);
};
