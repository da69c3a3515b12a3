/*
 * Runs the operations bound to a control's event. CallBindings goes through the list in order,
 * Resolve finds the component a binding names, and Call looks up the operation by name and invokes
 * it. A binding that can't be resolved, or whose arguments don't fit, is logged with its owner's
 * path and skipped, so the ones after it still run.
 */
#include "platform/engine/ui_binding.h"

#include <span>
#include <stdexcept>
#include "platform/engine/component.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace {
// Walks up the parents and puts each name in front: Knob under Bar under Menu gives Menu/Bar/Knob.
std::string PathOf(const GameObject* object) {
  std::string path = object->name;
  for (const Transform* t = object->transform->Parent(); t; t = t->Parent()) path = t->gameObject->name + "/" + path;
  return path;
}

// Writes the binding as a call, such as Slider.SetValue(value) on "Volume".
std::string Describe(const UiBinding& binding) {
  std::string text = binding.type + "." + binding.operation + "(";
  for (size_t i = 0; i < binding.args.size(); ++i) text += (i ? ", " : "") + binding.args[i].Describe();
  if (binding.passesValue) text += "value";
  text += ")";
  if (!binding.target.empty()) text += " on \"" + binding.target + "\"";
  return text;
}

void Report(const Component& owner, const char* list, const UiBinding& binding, const std::string& problem) {
  Debug::LogError(owner.TypeName() + " \"" + PathOf(owner.gameObject) + "\": " + list + " " + Describe(binding) + ": " + problem);
}

// Each path that returns null has reported its reason first, so Call just returns.
Component* Resolve(const Component& owner, const char* list, const UiBinding& binding) {
  if (!TypeRegistry::Find(binding.type)) {
    Report(owner, list, binding, "no component type " + binding.type);
    return nullptr;
  }
  if (!binding.target.empty()) {
    GameObject* object = GameObject::Find(binding.target);
    Component* component = object ? object->GetComponent(binding.type) : nullptr;
    if (!object) Report(owner, list, binding, "no active object \"" + binding.target + "\"");
    else if (!component) Report(owner, list, binding, "\"" + binding.target + "\" has no " + binding.type);
    return component;
  }
  // Without a target, the first live component whose type name is equal wins, so the result
  // depends on the list's order.
  for (Component* component : LiveComponents())
    if (component && component->TypeName() == binding.type) return component;
  Report(owner, list, binding, "no live " + binding.type);
  return nullptr;
}

void Call(const Component& owner, const char* list, const UiBinding& binding, const Value* value) {
  Component* component = Resolve(owner, list, binding);
  if (!component) return;
  const OperationInfo* operation = component->Type() ? component->Type()->FindOperation(binding.operation) : nullptr;
  if (!operation) {
    Report(owner, list, binding, binding.type + " has no operation " + binding.operation);
    return;
  }
  // Only std::invalid_argument becomes a log entry; another exception would leave CallBindings and
  // end the loop.
  try {
    // The raised value replaces the stored arguments; when the event carries none, the stored ones
    // are used.
    if (binding.passesValue && value) operation->invoke(component, std::span<const Value>(value, 1));
    else operation->invoke(component, binding.args);
  } catch (const std::invalid_argument& e) {  // arguments that do not fit the operation
    Report(owner, list, binding, binding.operation + " " + e.what());
  }
}
}  // namespace

void CallBindings(const Component& owner, const char* list, const std::vector<UiBinding>& bindings, const Value* value) {
  if (bindings.empty()) return;
  Ref<Component> self(const_cast<Component*>(&owner));
  // Bound operations may edit the list or destroy the control at once.
  std::vector<UiBinding> copy = bindings;
  for (const UiBinding& binding : copy) {
    // An earlier binding may have destroyed the owner, which Call still needs for its reports.
    if (!self) return;
    Call(owner, list, binding, value);
  }
}
