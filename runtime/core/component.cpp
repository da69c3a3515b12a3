/*
 * Forwards what a component asks for to the current engine: enabling goes to its lifecycle hooks,
 * routines to its routine list and delayed calls to its invoke list. The default per-frame hooks
 * do no work but mark themselves empty, which lets the engine stop calling them.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "runtime/core/engine.h"

Component::~Component() = default;

// An override must not call this base version: the bit would make Engine::RunUpdates skip the
// component from then on.
void Component::Update() { emptyHooks_ |= kEmptyUpdate; }
void Component::FixedUpdate() { emptyHooks_ |= kEmptyFixedUpdate; }
void Component::LateUpdate() { emptyHooks_ |= kEmptyLateUpdate; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an engine or object only the flag changes; the engine reads it when it later runs the
  // enable hooks.
  if (!Engine::HasCurrent() || !gameObject) return;
  if (enabled) Engine::Current().EnableComponent(this);
  else Engine::Current().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject && gameObject->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
  // Only the object's activity counts, so a disabled component can still start routines.
  if (!gameObject || !gameObject->activeInHierarchy()) {
    // An inactive object cannot run routines; the frame is discarded with `routine`.
    return {};
  }
  return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::Current().Routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

void Component::Invoke(const std::string& operation, float delay) {
  // The due time is in scaled game time: at time 12 a delay of 1.5 gives 13.5, and a timeScale of
  // 0 holds it back.
  Engine::Current().Invokes().Schedule(this, operation, static_cast<double>(Time::time) + static_cast<double>(delay), 0.0);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
  Engine::Current().Invokes().Schedule(this, operation, static_cast<double>(Time::time) + static_cast<double>(delay), rate);
}

void Component::CancelInvoke(const std::string& operation) { Engine::Current().Invokes().Cancel(this, operation); }
void Component::CancelInvoke() { Engine::Current().Invokes().CancelAll(this); }
bool Component::IsInvoking(const std::string& operation) const {
  return Engine::Current().Invokes().IsScheduled(this, operation);
}
bool Component::IsInvoking() const { return Engine::Current().Invokes().IsScheduled(this); }

const std::string& Component::TypeName() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}
