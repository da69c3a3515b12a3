/*
 * Exposes a renderer's material slots as lists of names and emission colors, beside single-value
 * forms that work on slot 0. Both forms share the materials vector, so a write through one shows
 * in the other, and the setters create the slots they need.
 */
#include "platform/engine/renderer.h"

#include <algorithm>

// The pointer leads into materials, so it must not be kept across a setter that resizes the
// vector.
Material* Renderer::MaterialAt(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= materials.size()) return nullptr;
  return &materials[static_cast<size_t>(slot)];
}

std::string Renderer::MaterialName() const { return materials.empty() ? std::string() : materials.front().name; }

void Renderer::SetMaterialName(const std::string& materialName) {
  // Creates slot 0 on demand, so MaterialNames then returns one name where it returned none.
  if (materials.empty()) materials.emplace_back();
  materials.front().name = materialName;
}

Color Renderer::EmissionColor() const { return materials.empty() ? Color::Black() : materials.front().emissionColor; }

void Renderer::SetEmissionColor(Color color) {
  if (materials.empty()) materials.emplace_back();
  materials.front().emissionColor = color;
}

std::vector<std::string> Renderer::MaterialNames() const {
  std::vector<std::string> names;
  names.reserve(materials.size());
  for (const Material& m : materials) names.push_back(m.name);
  return names;
}

// The slots become exactly the names given; a slot that stays keeps its emission.
void Renderer::SetMaterialNames(const std::vector<std::string>& names) {
  materials.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) materials[i].name = names[i];
}

std::vector<Color> Renderer::EmissionColors() const {
  std::vector<Color> colors;
  colors.reserve(materials.size());
  for (const Material& m : materials) colors.push_back(m.emissionColor);
  return colors;
}

void Renderer::SetEmissionColors(const std::vector<Color>& colors) {
  // Slots are added here but not removed: with three materials and one color, slot 0 changes and
  // slots 1 and 2 keep theirs. SetMaterialNames, in contrast, also shrinks the list.
  materials.resize(std::max(materials.size(), colors.size()));
  for (size_t i = 0; i < colors.size(); ++i) materials[i].emissionColor = colors[i];
}

void Renderer::describe(TypeBuilder<Renderer>& t) {
  t.property("materials", &Renderer::MaterialNames, &Renderer::SetMaterialNames)
      .property("emissionColors", &Renderer::EmissionColors, &Renderer::SetEmissionColors)
      .property("material", &Renderer::MaterialName, &Renderer::SetMaterialName)
      .property("emissionColor", &Renderer::EmissionColor, &Renderer::SetEmissionColor)
      .field("sortingOrder", &Renderer::sortingOrder)
      .field("castShadows", &Renderer::castShadows)
      .field("receiveShadows", &Renderer::receiveShadows);
}
