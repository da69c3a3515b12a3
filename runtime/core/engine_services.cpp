/*
 * Brings the services with static state to a fresh start for an engine, ticks them frame by frame
 * and clears them at shutdown. The reset registers the Transform type and takes the random seed
 * and the assets directory from the engine's config. The car catalogue's template names come from
 * the driving template that this reset sets up, so the reset has to run before they are asked for.
 */
#include "runtime/core/engine_services.h"

#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "runtime/core/engine.h"
#include "runtime/sandbox/sandboxes.h"
#include "runtime/template/runtime_driving_template.h"
#include "runtime/tween/tween_runner.h"
#include "runtime/ui/reset_runtime_state.h"
#include "runtime/vehicle/runtime_vehicle_kit.h"

namespace {
// Transform is part of every object; it is described so that scenes and scenarios can reach
// its pose like any other component's fields.
struct TransformDescription {
  static void describe(TypeBuilder<Transform>& t) {
    t.property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
  }
};
}  // namespace

template <>
const TypeInfo& TypeRegistry::Register<Transform>(const std::string& name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = typeid(Transform);
  // Gives no component: a GameObject makes its own Transform, so AddComponent("Transform") ends up
  // returning null.
  info->create = [] { return std::unique_ptr<Component>(); };
  TypeBuilder<Transform> builder(*info);
  // The builder writes into *info, so describing has to come before Add takes the pointer away.
  TransformDescription::describe(builder);
  return Add(std::move(info));
}

void ResetEngineServices(const EngineConfig& config) {
  TypeRegistry::Register<Transform>("Transform");
  ConsoleLog::Clear();
  Random::InitState(config.seed);
  ClearTweens();
  ResetRuntimeStaticState();  // input, audio listener, quality and render settings
  Sandboxes::Reset(config);   // ad networks, analytics, attribution, Android bridge
  RuntimeVehicleKit::Reset();
  RuntimeDrivingTemplate::Reset(config.assetsDir);
}

void ShutdownEngineServices() {
  ClearTweens();
  Sandboxes::Shutdown();
  RuntimeVehicleKit::Reset();
}

std::vector<std::string> CatalogueTemplates() {
  std::vector<std::string> names;
  try {
    // One name per car, so a template shared by two cars is listed twice.
    for (const CarEntry& car : RuntimeDrivingTemplate::Instance().Cars()) names.push_back(car.templateName);
  } catch (const AssetError&) {
    names.clear();
  }
  return names;
}

void TickDeviceClock(double realDt) { Device::Tick(realDt); }

void TickFrameServices(float scaledDt, float unscaledDt) { TickTweens(scaledDt, unscaledDt); }

void EndInputFrame() { Input::EndFrame(); }
