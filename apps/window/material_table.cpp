/*
 * Parses the material file into lookup tables and answers colour queries from them. Load walks the
 * sections, and the helpers turn each value into a colour, material or look, carrying a `where`
 * string so that an error names the exact entry. A missing section counts as empty, while a
 * malformed one ends the load. The queries do not throw for unknown names: they step down through
 * fallbacks to a default.
 */
#include "apps/window/material_table.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
using nlohmann::json;

Color ColorOf(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4)
    throw std::runtime_error(where + ": expected a colour [r, g, b] or [r, g, b, a], got " + j.dump());
  // Alpha starts at 1, so a colour of three numbers is opaque.
  float c[4] = {1, 1, 1, 1};
  for (size_t k = 0; k < j.size(); ++k) {
    if (!j[k].is_number()) throw std::runtime_error(where + ": expected numbers in the colour, got " + j.dump());
    c[k] = j[k].get<float>();
  }
  return Color(c[0], c[1], c[2], c[3]);
}

// Two spellings are accepted: a bare colour array, which has no lamp, or an object with a required
// "color" and an optional "lamp".
MaterialLook MaterialOf(const json& j, const std::string& where) {
  if (j.is_array()) return MaterialLook{ColorOf(j, where), LampEnd::None};
  if (!j.is_object() || !j.contains("color")) throw std::runtime_error(where + ": expected a colour or {\"color\": ..., \"lamp\": ...}");
  MaterialLook m{ColorOf(j["color"], where + ".color"), LampEnd::None};
  std::string lamp = j.value("lamp", "");
  if (lamp == "front") m.lamp = LampEnd::Front;
  else if (lamp == "rear") m.lamp = LampEnd::Rear;
  else if (!lamp.empty()) throw std::runtime_error(where + ".lamp: expected \"front\" or \"rear\", got \"" + lamp + "\"");
  return m;
}

// A top-level section, kept in `doc`: iterating a copy would outlive it.
const json& Section(const json& doc, const char* key, bool list) {
  // Static, because the caller keeps the returned reference after this function ends.
  static const json emptyObject = json::object(), emptyList = json::array();
  auto it = doc.find(key);
  return it != doc.end() ? *it : (list ? emptyList : emptyObject);
}

SceneLook LookOf(const json& j, const std::string& where) {
  // Starts from the defaults of SceneLook, so a look needs to list just what differs from them.
  SceneLook l;
  if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
  if (j.contains("sky")) l.sky = ColorOf(j["sky"], where + ".sky");
  if (j.contains("fog")) l.fog = ColorOf(j["fog"], where + ".fog");
  l.ambient = j.value("ambient", l.ambient);
  l.sun = j.value("sun", l.sun);
  l.fogDensity = j.value("fogDensity", l.fogDensity);
  l.rain = j.value("rain", false);
  return l;
}
}  // namespace

MaterialTable MaterialTable::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open the material table");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(path + ": at byte " + std::to_string(e.byte) + ": " + e.what());
  }
  MaterialTable t;
  try {
    if (doc.contains("default")) t.default_ = ColorOf(doc["default"], path + ": default");
    for (const auto& [name, value] : Section(doc, "materials", false).items())
      t.materials_[name] = MaterialOf(value, path + ": materials." + name);
    // A list and not an object, because ObjectColor tries the prefixes in file order.
    for (const auto& entry : Section(doc, "objects", true))
      t.objects_.emplace_back(entry.at("name").get<std::string>(), entry.at("material").get<std::string>());
    for (const auto& [layer, material] : Section(doc, "layers", false).items())
      t.layers_[std::stoi(layer)] = material.get<std::string>();
    for (const auto& [name, value] : Section(doc, "sprites", false).items())
      t.sprites_[name] = ColorOf(value, path + ": sprites." + name);
    for (const auto& [name, value] : Section(doc, "looks", false).items())
      t.looks_[name] = LookOf(value, path + ": looks." + name);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  } catch (const std::logic_error& e) {
    // std::stoi reports a key that is no number, or one too large for int, with subclasses of
    // logic_error. The detailed errors thrown by the helpers are runtime_error, so they pass both
    // handlers unchanged.
    throw std::runtime_error(path + ": expected a layer number as a key of \"layers\"");
  }
  return t;
}

MaterialLook MaterialTable::Material(const std::string& name) const {
  auto it = materials_.find(name);
  return it != materials_.end() ? it->second : MaterialLook{default_, LampEnd::None};
}

Color MaterialTable::ObjectColor(const std::string& objectName, const std::string& rootName, int layer) const {
  // The object's own name is tried against the whole list before the root's name, and the first
  // matching prefix wins. With "Car" listed ahead of "CarWheel", an object "CarWheelLeft" takes
  // the material of "Car", so longer prefixes belong first. A matched material that is not in the
  // table gives the default colour and does not go on to the layer.
  for (const std::string* name : {&objectName, &rootName})
    for (const auto& [prefix, material] : objects_)
      if (name->starts_with(prefix)) return Material(material).color;
  if (auto it = layers_.find(layer); it != layers_.end()) return Material(it->second).color;
  return default_;
}

Color MaterialTable::Sprite(const std::string& name) const {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (auto it = sprites_.find(""); it != sprites_.end()) return it->second;
  // Reached when the table has no entry for the empty name either.
  return Color(0.3f, 0.3f, 0.4f, 0.9f);
}

SceneLook MaterialTable::Look(const std::string& name) const {
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  if (auto it = looks_.find("Day"); it != looks_.end()) return it->second;
  return SceneLook{};
}
