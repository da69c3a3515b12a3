#include "runtime/core/handle_table.h"

constinit HandleTable gHandleTable;

HandleId HandleTable::Acquire(Object* obj) {
  uint32_t index;
  if (!freeList_.empty()) {
    index = freeList_.back();
    freeList_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = obj;
  return {index, slots_[index].generation};
}

void HandleTable::Release(HandleId id) {
  if (id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return;
  s.object = nullptr;
  // Generation 0 is reserved for "no object"; wrap past it.
  if (++s.generation == 0) s.generation = 1;
  freeList_.push_back(id.index);
}

Object::Object() : handle_(HandleTable::Instance().Acquire(this)) {}

Object::~Object() { HandleTable::Instance().Release(handle_); }

Object* ResolveHandle(HandleId id) { return HandleTable::Instance().Resolve(id); }
