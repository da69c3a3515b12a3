#pragma once
// Value: a dynamically typed field value or operation argument, as the scene loader, button
// bindings, scheduled calls and the scenario runner pass them around.

#include <string>
#include <variant>
#include <vector>
#include "platform/engine/math.h"

class Object;

struct Value {
  using List = std::vector<Value>;
  // Object* is a resolved reference (a GameObject or a Component), null for "none".
  std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, Object*, List> data;

  Value() = default;
  Value(bool v) : data(v) {}
  Value(int v) : data(v) {}
  Value(float v) : data(v) {}
  Value(double v) : data(static_cast<float>(v)) {}
  Value(const char* v) : data(std::string(v)) {}
  Value(std::string v) : data(std::move(v)) {}
  Value(Vector2 v) : data(v) {}
  Value(Vector3 v) : data(v) {}
  Value(Color v) : data(v) {}
  Value(Object* v) : data(v) {}
  Value(List v) : data(std::move(v)) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(data); }
  template <class T>
  const T* As() const { return std::get_if<T>(&data); }
  // Numbers read as float whether stored as int or float; false when not a number.
  bool ToFloat(float& out) const;
  // Text for messages and dumps ("True", "12.5", "\"text\"", "HUD/Health").
  std::string Describe() const;
};
