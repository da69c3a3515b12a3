/*
 * Gives every Object a handle for as long as it lives and lets stale handles resolve to null.
 * Constructing an Object takes a slot and destroying it returns the slot with a new generation. If
 * slot 5 is released at generation 1, its next occupant gets {5, 2}, and an old {5, 1} no longer
 * matches.
 */
#include "runtime/core/handle_table.h"

#include "platform/engine/check.h"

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
  REDLINE_CHECK(!slots_[index].object, "a slot handed out is free");
  slots_[index].object = obj;
  return {index, slots_[index].generation};
}

void HandleTable::Release(HandleId id) {
  if (id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  // A handle that was already released changes nothing, so a slot cannot enter the free list
  // twice.
  if (s.generation != id.generation || !s.object) return;
  s.object = nullptr;
  // Generation 0 is reserved for "no object"; wrap past it.
  if (++s.generation == 0) s.generation = 1;
  freeList_.push_back(id.index);
}

void HandleTable::Validate() const {
  std::vector<bool> listed(slots_.size(), false);
  for (uint32_t index : freeList_) {
    REDLINE_CHECK(index < slots_.size(), "the free list names a slot of the table");
    REDLINE_CHECK(!listed[index], "a free slot is listed once");
    REDLINE_CHECK(!slots_[index].object, "a listed slot is free");
    listed[index] = true;
  }
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    REDLINE_CHECK(s.generation != 0, "generation 0 means no object");
    if (!s.object) {
      REDLINE_CHECK(listed[i], "a free slot is on the free list");
      continue;
    }
    // Checked from the object's side too: it must carry the very handle that leads to it.
    HandleId h = s.object->Handle();
    REDLINE_CHECK(h.index == i && h.generation == s.generation, "a live object holds its slot's handle");
  }
}

Object::Object() : handle_(HandleTable::Instance().Acquire(this)) {}

// Runs after the destructors of derived classes, so the handle still resolves while those are
// running.
Object::~Object() { HandleTable::Instance().Release(handle_); }

Object* ResolveHandle(HandleId id) { return HandleTable::Instance().Resolve(id); }
