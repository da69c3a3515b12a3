#pragma once
// Slots that map handles to live objects. A freed slot keeps its generation, bumped, so
// handles to the old occupant no longer match.

#include <cstdint>
#include <vector>
#include "platform/engine/object.h"

class HandleTable;
// The one table; constant-initialised, so it exists before any object and needs no guard.
extern HandleTable gHandleTable;

class HandleTable {
 public:
  static HandleTable& Instance() { return gHandleTable; }
  HandleId Acquire(Object* obj);
  void Release(HandleId id);
  Object* Resolve(HandleId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - freeList_.size(); }
  // Checks every slot against the table's invariants (see Slot); aborts on the first that
  // fails. Costs a pass over the table, so only checking builds call it.
  void Validate() const;

 private:
  // A live slot's object holds the handle {its index, the slot's generation}; a free slot
  // is null and on the free list exactly once. Generations are never 0.
  struct Slot {
    Object* object = nullptr;  // null when the slot is free
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeList_;
};
