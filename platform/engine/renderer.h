#pragma once
// What draws an object; shown or hidden by enabling the component.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

// One material slot of a renderer: the material's name and its emission colour
// ("_EmissionColor"; black emits nothing).
struct Material {
  std::string name;
  Color emissionColor = Color::Black();
};

// A renderer draws its materials in slot order; a part of a mesh (a car's body, its brake
// lights) has its own slot, so lighting one slot leaves the others as they are.
//
// Scene files give the slots as "materials" (their names, and so their count) and
// "emissionColors" (by slot; a list longer than the slots adds unnamed ones). "material" and
// "emissionColor" are the first slot's, for a renderer of one material; setting either on a
// renderer without slots adds the first.
class Renderer : public Component {
 public:
  std::vector<Material> materials{Material{}};
  int sortingOrder = 0;  // higher draws on top within a sorting layer
  bool castShadows = true;
  bool receiveShadows = true;

  // The material at `slot`, or null when the renderer has no such slot.
  Material* MaterialAt(int slot);

  std::string MaterialName() const;
  void SetMaterialName(const std::string& materialName);
  Color EmissionColor() const;
  void SetEmissionColor(Color color);
  std::vector<std::string> MaterialNames() const;
  void SetMaterialNames(const std::vector<std::string>& names);
  std::vector<Color> EmissionColors() const;
  void SetEmissionColors(const std::vector<Color>& colors);

  static void describe(TypeBuilder<Renderer>& t);
};
