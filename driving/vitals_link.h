#pragma once
// VitalsLink: how the drive controller reaches the vitals (health and fuel manager, nitro
// controller) without seeing their types: by the described type's name, through the
// engine's reflection. The vitals hang off the drive controller and know it; the reverse
// direction goes only through here. Every call finds the first live, active component of
// the type and does nothing when there is none.

#include <string_view>

class Component;
class Image;

class VitalsLink {
 public:
  static constexpr std::string_view kHealth = "CarHealthManager";
  static constexpr std::string_view kNitro = "nosController";

  // Runs the described operation `op`, without arguments, on the first live `type`.
  static void Call(std::string_view type, std::string_view op);
  // A bool field of the first live `type`; false when there is none.
  static bool Flag(std::string_view type, std::string_view field);
  // The health manager's gauge, the health of the driven car (0..1); null when absent.
  static Image* HealthGauge();

 private:
  static Component* Find(std::string_view type);
};
