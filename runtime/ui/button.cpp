#include "platform/engine/button.h"

#include <stdexcept>
#include "platform/engine/canvas_group.h"
#include "platform/engine/debug.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace {
std::string PathOf(const GameObject* object) {
  std::string path = object->name;
  for (const Transform* t = object->transform->Parent(); t; t = t->Parent()) path = t->gameObject->name + "/" + path;
  return path;
}

std::string Describe(const ButtonBinding& binding) {
  std::string text = binding.type + "." + binding.operation + "(";
  for (size_t i = 0; i < binding.args.size(); ++i) text += (i ? ", " : "") + binding.args[i].Describe();
  text += ")";
  if (!binding.target.empty()) text += " on \"" + binding.target + "\"";
  return text;
}
}  // namespace

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject); }

void Button::Click() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  Ref<Button> self(this);
  onClick.Invoke();
  // Listeners and bound operations may edit the list or destroy the button at once.
  std::vector<ButtonBinding> bindings = onClickBindings;
  for (const ButtonBinding& binding : bindings) {
    if (!self) return;
    Call(binding);
  }
}

void Button::Call(const ButtonBinding& binding) const {
  Component* component = Resolve(binding);
  if (!component) return;
  const OperationInfo* operation = component->Type() ? component->Type()->FindOperation(binding.operation) : nullptr;
  if (!operation) {
    ReportBinding(binding, binding.type + " has no operation " + binding.operation);
    return;
  }
  try {
    operation->invoke(component, binding.args);
  } catch (const std::invalid_argument& e) {  // arguments that do not fit the operation
    ReportBinding(binding, binding.operation + " " + e.what());
  }
}

Component* Button::Resolve(const ButtonBinding& binding) const {
  if (!TypeRegistry::Find(binding.type)) {
    ReportBinding(binding, "no component type " + binding.type);
    return nullptr;
  }
  if (!binding.target.empty()) {
    GameObject* object = GameObject::Find(binding.target);
    Component* component = object ? object->GetComponent(binding.type) : nullptr;
    if (!object) ReportBinding(binding, "no active object \"" + binding.target + "\"");
    else if (!component) ReportBinding(binding, "\"" + binding.target + "\" has no " + binding.type);
    return component;
  }
  for (Component* component : LiveComponents())
    if (component && component->TypeName() == binding.type) return component;
  ReportBinding(binding, "no live " + binding.type);
  return nullptr;
}

void Button::ReportBinding(const ButtonBinding& binding, const std::string& problem) const {
  Debug::LogError("Button \"" + PathOf(gameObject) + "\": onClick " + Describe(binding) + ": " + problem);
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).op("Click", &Button::Click);
}
