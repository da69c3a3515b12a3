#include "runtime/core/invoke_scheduler.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

void InvokeScheduler::Schedule(Component* owner, const std::string& operation, double dueTime, double repeatRate) {
  entries_.push_back({++lastId_, owner, owner, operation, dueTime, repeatRate});
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& operation) {
  for (auto& e : entries_)
    if (e.ownerRaw == owner && e.operation == operation) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.ownerRaw == owner) e.cancelled = true;
}

bool InvokeScheduler::IsScheduled(const Component* owner, const std::string& operation) const {
  for (const auto& e : entries_)
    if (!e.cancelled && e.ownerRaw == owner && e.operation == operation && e.owner) return true;
  return false;
}

bool InvokeScheduler::IsScheduled(const Component* owner) const {
  for (const auto& e : entries_)
    if (!e.cancelled && e.ownerRaw == owner && e.owner) return true;
  return false;
}

void InvokeScheduler::Call(Component* c, const std::string& operation) {
  const OperationInfo* op = c->Type() ? c->Type()->FindOperation(operation) : nullptr;
  if (!op || !op->params.empty()) {
    Debug::LogError("Trying to Invoke method: " + c->TypeName() + "." + operation + " couldn't be called.");
    return;
  }
  op->invoke(c, {});
}

void InvokeScheduler::Tick(double now) {
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled) continue;
    Component* owner = entries_[i].owner.Get();
    if (!owner) {
      entries_[i].cancelled = true;
      continue;
    }
    if (now < entries_[i].dueTime - 1e-9) continue;
    std::string operation = entries_[i].operation;  // the call may reallocate entries_
    if (entries_[i].repeatRate > 0) entries_[i].dueTime += entries_[i].repeatRate;
    else entries_[i].cancelled = true;
    Call(owner, operation);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}
