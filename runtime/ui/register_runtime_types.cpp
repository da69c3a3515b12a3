/*
 * Enters the built-in component types in the TypeRegistry under their names, so that they can be
 * found by string. Every entry goes through RegisterOnce, which leaves a name that is already
 * taken as it is. This makes a second call of the whole function harmless.
 */
#include "runtime/ui/register_runtime_types.h"

#include "platform/engine/animator.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/capsule_collider.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/light.h"
#include "platform/engine/rect_area.h"
#include "platform/engine/reflection.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/slider.h"
#include "platform/engine/sphere_collider.h"
#include "platform/engine/text.h"
#include "platform/engine/ui_particle.h"
#include "platform/driving_template.h"
#include "platform/traffic_kit.h"
#include "platform/physics2d.h"
#include "platform/vehicle_kit.h"

namespace {
// The check is by name, not by type: if another class already holds the name, that class stays and
// T is not registered.
template <class T>
void RegisterOnce(const char* name) {
  if (!TypeRegistry::Find(name)) TypeRegistry::Register<T>(name);
}
}  // namespace

// Each name is spelled like its class, and no two are equal, so the order of the calls does not
// matter. A new component type needs its own line here to be registered by this function.
void RegisterRuntimeComponentTypes() {
  RegisterOnce<Text>("Text");
  RegisterOnce<Image>("Image");
  RegisterOnce<Button>("Button");
  RegisterOnce<Slider>("Slider");
  RegisterOnce<InputField>("InputField");
  RegisterOnce<CanvasGroup>("CanvasGroup");
  RegisterOnce<Canvas>("Canvas");
  RegisterOnce<RectArea>("RectArea");
  RegisterOnce<Animator>("Animator");
  RegisterOnce<UIParticle>("UIParticle");
  RegisterOnce<AudioListener>("AudioListener");
  RegisterOnce<AudioSource>("AudioSource");
  RegisterOnce<Light>("Light");
  RegisterOnce<Camera>("Camera");
  RegisterOnce<Renderer>("Renderer");
  RegisterOnce<Rigidbody>("Rigidbody");
  RegisterOnce<BoxCollider>("BoxCollider");
  RegisterOnce<SphereCollider>("SphereCollider");
  RegisterOnce<CapsuleCollider>("CapsuleCollider");
  // The vehicle, traffic and 2D physics types follow the same rule, so one registered earlier
  // under its name is kept.
  RegisterOnce<VehicleController>("VehicleController");
  RegisterOnce<VehicleCamera>("VehicleCamera");
  RegisterOnce<PedalButton>("PedalButton");
  RegisterOnce<HighwayTraffic>("HighwayTraffic");
  RegisterOnce<TrafficCar>("TrafficCar");
  RegisterOnce<RoadPooling>("RoadPooling");
  RegisterOnce<ModApplier>("ModApplier");
  RegisterOnce<CarModShop>("CarModShop");
  RegisterOnce<OpenWorldTraffic>("OpenWorldTraffic");
  RegisterOnce<Rigidbody2D>("Rigidbody2D");
  RegisterOnce<BoxCollider2D>("BoxCollider2D");
  RegisterOnce<CircleCollider2D>("CircleCollider2D");
}
