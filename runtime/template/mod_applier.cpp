/*
 * Puts the saved paint, wheel and upgrade choices on the car. Apply reads them from PlayerPrefs
 * under keys that begin with the object's name, so objects with the same name share their choices.
 * It runs at Awake and can be called again after a choice changes.
 */
#include "platform/driving_template.h"

#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/renderer.h"
#include "platform/vehicle_kit.h"

std::string ModApplier::Key(const char* suffix) const { return gameObject->name + suffix; }

namespace {
// An index outside the list, such as 5 with 3 paints, becomes 0. An empty list gives 0 too, so
// callers check for that before indexing.
int InRange(int value, int count) { return value >= 0 && value < count ? value : 0; }
}  // namespace

int ModApplier::BodyColor() const { return InRange(PlayerPrefs::GetInt(Key("BodyColor"), 0), static_cast<int>(paints.size())); }

int ModApplier::SelectedWheel() const {
  return InRange(PlayerPrefs::GetInt(Key("SelectedWheel"), 0), static_cast<int>(wheels.size()));
}

// Levels run from 0 to maxLevel inclusive, hence the + 1; a saved level above that counts as 0,
// not as maxLevel.
int ModApplier::Level(const char* suffix) const { return InRange(PlayerPrefs::GetInt(Key(suffix), 0), maxLevel + 1); }

void ModApplier::Awake() { Apply(); }

void ModApplier::Apply() {
  if (Renderer* body = bodyRenderer.Get(); body && !paints.empty())
    if (Material* paint = body->MaterialAt(0)) paint->name = paints[static_cast<size_t>(BodyColor())];
  if (!wheels.empty())
    for (const Ref<Renderer>& wheel : wheelRenderers)
      if (Renderer* r = wheel.Get())
        if (Material* m = r->MaterialAt(0)) m->name = wheels[static_cast<size_t>(SelectedWheel())];
  VehicleController* car = gameObject->GetComponent<VehicleController>();
  if (!car) return;
  // Captured once, before the first write below; otherwise each further Apply would multiply
  // values already raised.
  if (!captured_) {
    captured_ = true;
    baseSpeed_ = car->maxspeed;
    baseTorque_ = car->maxEngineTorque;
    baseGrip_ = car->grip;
    baseBrake_ = car->brakeTorque;
  }
  // At 0.1 per level, level 3 gives 1.3 times the base speed and torque.
  const float speed = 1.0f + speedPerLevel * static_cast<float>(Level("SpeedLevel"));
  car->maxspeed = baseSpeed_ * speed;
  car->maxEngineTorque = baseTorque_ * speed;
  car->grip = baseGrip_ * (1.0f + handlingPerLevel * static_cast<float>(Level("HandlingLevel")));
  car->brakeTorque = baseBrake_ * (1.0f + brakePerLevel * static_cast<float>(Level("BrakeLevel")));
}

void ModApplier::describe(TypeBuilder<ModApplier>& t) {
  t.field("bodyRenderer", &ModApplier::bodyRenderer)
      .field("wheelRenderers", &ModApplier::wheelRenderers)
      .field("paints", &ModApplier::paints)
      .field("wheels", &ModApplier::wheels)
      .field("maxLevel", &ModApplier::maxLevel)
      .field("speedPerLevel", &ModApplier::speedPerLevel)
      .field("handlingPerLevel", &ModApplier::handlingPerLevel)
      .field("brakePerLevel", &ModApplier::brakePerLevel)
      .property("BodyColor", &ModApplier::BodyColor)
      .property("SelectedWheel", &ModApplier::SelectedWheel)
      .op("Apply", &ModApplier::Apply);
}
