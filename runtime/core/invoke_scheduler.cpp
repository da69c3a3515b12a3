#include "runtime/core/invoke_scheduler.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace {
// Room made up front, so that a scene's first calls (a menu's countdowns and refreshes
// scheduled in its first seconds) allocate nothing: calls waiting at once, and names of
// that many bytes (most operation names are longer than a string holds in place).
constexpr size_t kCallRoom = 64;
constexpr size_t kNameRoom = 48;
}  // namespace

InvokeScheduler::InvokeScheduler() {
  entries_.reserve(kCallRoom);
  spareNames_.reserve(kCallRoom);
  for (size_t i = 0; i < kCallRoom; ++i) spareNames_.emplace_back().reserve(kNameRoom);
}

void InvokeScheduler::Clear() {
  for (Entry& e : entries_) spareNames_.push_back(std::move(e.operation));
  entries_.clear();
}

void InvokeScheduler::Schedule(Component* owner, const std::string& operation, double dueTime, double repeatRate) {
  std::string name;
  if (!spareNames_.empty()) {
    name = std::move(spareNames_.back());
    spareNames_.pop_back();
  }
  name.assign(operation);
  entries_.push_back({++lastId_, owner, owner, std::move(name), dueTime, repeatRate});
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

const OperationInfo* InvokeScheduler::Callable(Component* c, const std::string& operation) {
  const OperationInfo* op = c->Type() ? c->Type()->FindOperation(operation) : nullptr;
  return op && op->params.empty() ? op : nullptr;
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
    // Found before the call, which may reallocate entries_; an operation's description
    // stays where it is.
    const OperationInfo* op = Callable(owner, entries_[i].operation);
    if (entries_[i].repeatRate > 0) entries_[i].dueTime += entries_[i].repeatRate;
    else entries_[i].cancelled = true;
    if (op) op->invoke(owner, {});
    else Debug::LogError("Trying to Invoke method: " + owner->TypeName() + "." + entries_[i].operation + " couldn't be called.");
  }
  // The names of the calls that end keep their room for the next ones scheduled.
  for (Entry& e : entries_)
    if (e.cancelled) spareNames_.push_back(std::move(e.operation));
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}
