#pragma once
// TweenAccess: the runtime's door to what a Tween handle names, a slot of the tween pool and
// the generation of the record in it. The tween layer makes handles and resolves them; this
// is the one place a handle's insides are reached from outside the class. Sequences are
// tweens, so they pass through the same door.
//
// Game code must not use it: a handle made up by hand could name another tween's record.
// tools/check-layers refuses an include of this header from any game folder.

#include <cstdint>
#include "platform/engine/tween.h"

class TweenAccess {
 public:
  static uint32_t Index(const Tween& handle) { return handle.index_; }
  static uint32_t Generation(const Tween& handle) { return handle.generation_; }
  // Makes `handle` name the record in slot `index` while that record has `generation`.
  static void Name(Tween& handle, uint32_t index, uint32_t generation) {
    handle.index_ = index;
    handle.generation_ = generation;
  }
};
